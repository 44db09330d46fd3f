#pragma once
// The machine's own Firebird server on 127.0.0.1:3050, which the benchmarks use for their loopback
// figures (the test run's private server is gone once its run ends).
#include <cstdlib>
#include <fstream>
#include <string>

// SYSDBA's password of that server: $ISC_PASSWORD when set, otherwise the one Debian's package
// wrote to /etc/firebird/3.0/SYSDBA.password when it was installed, otherwise "masterkey".
inline std::string FSenhaServidorSistema() {
  if (const char* senha = std::getenv("ISC_PASSWORD"); senha && *senha) return senha;
  std::ifstream arquivo("/etc/firebird/3.0/SYSDBA.password");
  for (std::string linha; std::getline(arquivo, linha);) {
    const std::string chave = "ISC_PASSWORD=";
    if (linha.rfind(chave, 0) != 0) continue;
    std::string valor = linha.substr(chave.size());
    if (valor.size() >= 2 && valor.front() == '"' && valor.back() == '"')
      valor = valor.substr(1, valor.size() - 2);
    if (!valor.empty()) return valor;
  }
  return "masterkey";
}
