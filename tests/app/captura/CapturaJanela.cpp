// captura-janela: the agent's main window on a small store of its own, after real sales cycles
// in which one point of sale is well, one is late (a withdrawal the central database refuses,
// queued 40 minutes ago) and one is out of reach, saved as a PNG picture. Run by
// scripts/captura-janela under a virtual display; the picture goes into the README.
//
//   captura-janela WORK_FOLDER PICTURE.png
#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/UNotificadorJanela.h"
#include "app/UParalelo.h"
#include "app/UPrincipal.h"
#include "app/UTraducao.h"
#include "engine/UBancoDados.h"
#include "platform/UPastaPrograma.h"
#include "support/BancoTeste.h"

namespace fs = std::filesystem;

namespace {

std::string FSecao(const std::string& secao, const std::string& caminho) {
  return "[" + secao + "]\r\nCAMINHO=" + caminho + "\r\nUSUARIO=SYSDBA\r\nSENHA=masterkey\r\n";
}

bool fbAguarda(const std::function<bool()>& condicao) {
  const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!condicao()) {
    if (std::chrono::steady_clock::now() > fim) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "uso: captura-janela PASTA_DE_TRABALHO IMAGEM.png\n";
    return 2;
  }
  const fs::path pasta = fs::absolute(argv[1]);
  const fs::path imagem = fs::absolute(argv[2]);
  fs::create_directories(pasta);
  QApplication aplicacao(argc, argv);
  fbCarregaTraducoesQt();
  PDefinePastaPrograma(pasta);

  TBancoTeste central(pasta / "servidor.fdb");
  TBancoTeste caixa1(pasta / "caixa1.fdb");
  TBancoTeste caixa2(pasta / "caixa2.fdb");
  TBancoTeste caixa3(pasta / "caixa3.fdb");
  caixa1.adicionaMaquina({"001", "SERIE001"});
  caixa2.adicionaMaquina({"002", "SERIE002"});
  caixa3.adicionaMaquina({"003", "SERIE003"});
  for (TBancoTeste* b : {&central, &caixa1, &caixa2, &caixa3}) b->fecha();
  std::ofstream(pasta / "VeltrixIntegracao.ini", std::ios::binary)
      << FSecao("CONEXAO", central.caminho()) << FSecao("CONEXAOCAIXA0", caixa1.caminho())
      << FSecao("CONEXAOCAIXA1", caixa2.caminho())
      << FSecao("CONEXAOCAIXA2", caixa3.caminho());

  TNotificadorJanela notificador;
  TDependenciasPrincipal dependencias;
  dependencias.servicoFirebird = [] { return true; };
  dependencias.pastaTrava = pasta;
  dependencias.cicloVenda = [](TBancoDados& motor) { motor.FAtualizacoesVenda(); };
  dependencias.bandejaDisponivel = [] { return false; };
  TFrmPrincipal_Intg janela(notificador, dependencias);
  if (!janela.FormCreate()) return 1;
  janela.FTimerLiberacao()->stop();
  janela.btnAtualizar->click();
  TNotificadorJanela::PFechaCaixas();

  // The store at work: a withdrawal at each till; the centre refuses the second one's, which was
  // queued 40 minutes ago.
  // The third till is switched off: its database is gone from where it was.
  for (TBancoDados* motor : {janela.FMotorCadastro(), janela.FMotorVendas()})
    motor->GetListaConexao().FConexao(3).close();
  fs::rename(caixa3.arquivo(), pasta / "caixa3-desligado.fdb");
  for (TBancoTeste* b : {&central, &caixa1, &caixa2}) b->reabre();
  central.executa("ALTER TABLE SANGRIA ADD CONSTRAINT CK_LIMITE_SANGRIA CHECK (VALOR < 1000)");
  caixa1.executa("INSERT INTO SANGRIA (CODSANGRIA, USUARIO, MAQUINA, VALOR) VALUES "
                 "('00001', 'MARIA', '001', 150)");
  caixa2.executa("INSERT INTO SANGRIA (CODSANGRIA, USUARIO, MAQUINA, VALOR) VALUES "
                 "('00002', 'JOAO', '002', 4800)");
  caixa2.executa("UPDATE INTEGECF SET DATAATUAL = CAST(DATEADD(-40 MINUTE TO CURRENT_TIMESTAMP) "
                 "AS DATE), HORAATUAL = EXTRACT(HOUR FROM DATEADD(-40 MINUTE TO "
                 "CURRENT_TIMESTAMP)) || ':' || EXTRACT(MINUTE FROM DATEADD(-40 MINUTE TO "
                 "CURRENT_TIMESTAMP))");
  for (TBancoTeste* b : {&central, &caixa1, &caixa2}) b->fecha();
  janela.PLiberaAtualizacao();
  if (!fbAguarda([&] {
        return janela.fbBandejaAlerta() && janela.FParaleloVendas()->FEmExecucao();
      })) {
    std::cerr << "captura-janela: o ciclo de vendas não mostrou o caixa atrasado\n";
    return 1;
  }
  TNotificadorJanela::PFechaCaixas();
  janela.show();
  janela.raise();
  const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
  fbAguarda([&] { return std::chrono::steady_clock::now() > fim; });
  const bool gravou = janela.grab().save(QString::fromStdString(imagem.string()), "PNG");
  janela.PSolicitaFechamento();
  if (!gravou) {
    std::cerr << "captura-janela: não foi possível gravar " << imagem << '\n';
    return 1;
  }
  std::cout << imagem.string() << '\n';
  return 0;
}
