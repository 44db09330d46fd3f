/*
 * Checks the central connection, entry 0 of the engine's list, before a cycle, and reopens it when
 * a probe query fails or it is closed.
 */
#include "app/UServidorCentral.h"

#include "engine/UBancoDados.h"
#include "firebird/Statement.h"
#include "platform/UGenerico.h"

bool fbPreparaServidor(TBancoDados& motor) {
  if (motor.GetListaConexao().FQuantidade() == 0) {
    TGenerico::PGeraLog("Não existe conexão com servidor.");
    return false;
  }
  fb::Connection& servidor = motor.GetListaConexao().FConexao(0);
  // Only a connection outside a transaction is probed, so a cycle's open work is never disturbed.
  if (servidor.isOpen() && !servidor.inTransaction()) {
    try {
      fb::Statement sonda(servidor, "select 1 from rdb$database");
      auto linhas = sonda.executeQuery();
      linhas.expectOneRow();
      return true;
    } catch (const std::exception& e) {
      TGenerico::PGeraLog("ERRO_VERIFICAÇÃO_BANCO: " + std::string(e.what()));
    }
  } else if (servidor.isOpen()) {
    return true;  // a transaction of a cycle beneath this one: it is in use, and alive
  }
  servidor.close();
  try {
    servidor.open();
    TGenerico::PGeraLog("Conexão com o servidor reaberta.");
  } catch (const std::exception& e) {
    TGenerico::PGeraLog("Problema na conexao.\r\nMotivo: " + std::string(e.what()));
  }
  return true;
}
