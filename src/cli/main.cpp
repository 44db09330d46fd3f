// sincrovia-cli: the agent's engine without a window.
#include <iostream>
#include <string>
#include <vector>

#include "cli/UCliComandos.h"
#include "cli/UCliSaida.h"
#include "firebird/Connection.h"

int main(int argc, char** argv) {
  std::vector<std::string> argumentos(argv + 1, argv + argc);
  // Text from the configuration file and the command line reaches the terminal escaped.
  TSaidaEscapada filtroSaida(std::cout), filtroErro(std::cerr);
  std::ostream saida(&filtroSaida), erro(&filtroErro);
  const int saidaProcesso = FExecutaCli(argumentos, saida, erro);
  // Every attachment is closed by now; the client library's engine threads end before the
  // process does, so none of them is still running while the process tears down.
  fb::shutdownClient();
  return saidaProcesso;
}
