#pragma once
// The point-of-sale connection dialog: takes a point of sale's database path, user and password,
// registers an unopened connection to it in both engines and, on success, stores it as a new
// CONEXAOCAIXA section of the configuration file. Nothing is contacted while it is open.
#include <QDialog>
#include <functional>
#include <string>

class QLineEdit;
class QPushButton;
class TBancoDados;
class TNotificador;
class TConfiguracao;

// A path in the named-pipe form with a drive letter, \\host\C:\path, becomes the TCP/IP form
// host:C:\path. Any other path (one with two backslashes but no drive letter after the host
// among them) is returned unchanged, so the path registered is the one stored and looked up.
std::string FReescreveCaminhoCaixa(const std::string& caminho);

// The section a new point of sale is stored in: the first CONEXAOCAIXAn without a path, as the
// sections are read at start-up, so that no stored point of sale is written over.
int FPrimeiraSecaoLivre(const TConfiguracao& configuracao);
// Whether a section read at start-up holds `caminho` (exactly, as the registry compares).
bool fbCaminhoNoArquivo(const TConfiguracao& configuracao, const std::string& caminho);

class TFrmConexao : public QDialog {
 public:
  TFrmConexao(TBancoDados& cadastro, TBancoDados& vendas, TNotificador& notificador,
              QWidget* pai = nullptr);

  // Shows the dialog modally and waits. True when a point of sale was registered and stored;
  // false when the dialog was cancelled (nothing registered or stored).
  bool FRetornaConexaoCaixa();
  // The same without waiting: the dialog, modal to the person, is shown and the call returns; once
  // it closes, `aoFechar` gets the result and the dialog deletes itself. (What runs beneath the
  // window's action, a cycle, goes on meanwhile.)
  void PAbre(std::function<void(bool adicionou)> aoFechar);

  QLineEdit* edtBancoCaixa;
  QPushButton* btnProcurar;
  QLineEdit* edtUsuario;
  QLineEdit* edtSenha;
  QPushButton* btnConexao;

  void btnConexaoClick();
  void btnProcurarClick();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  TBancoDados& cadastro_;
  TBancoDados& vendas_;
  // Stores the registered point of sale in the first free section.
  bool fbGravaCaixa();

  TNotificador& notificador_;
  std::string caminho_;  // the rewritten path that was registered
};
