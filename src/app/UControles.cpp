/*
 * Builds the windows' controls at absolute positions, each created with a parent that then owns
 * it. Colours are set through palettes, except for the edge bands and the password character. The
 * icon is painted in code at eight sizes. A file dialog is opened without blocking its caller.
 */
#include "app/UControles.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

namespace {
// Buttons get two pixels more (24): a field at y=6 spans rows 6 to 28, and a button at y=5 spans 5
// to 29, centred on it.
constexpr int kAlturaLinha = 22;
}

QLabel* FRotulo(QWidget* pai, const QString& texto, int x, int y, int largura) {
  auto* rotulo = new QLabel(texto, pai);
  rotulo->setGeometry(x, y, largura, 16);
  PTextoBranco(*rotulo);
  return rotulo;
}

QLineEdit* FCampo(QWidget* pai, const char* nome, int x, int y, int largura) {
  auto* campo = new QLineEdit(pai);
  campo->setObjectName(QString::fromLatin1(nome));
  campo->setGeometry(x, y, largura, kAlturaLinha);
  return campo;
}

QPushButton* FBotao(QWidget* pai, const char* nome, const QString& texto, int x, int y,
                    int largura) {
  auto* botao = new QPushButton(texto, pai);
  botao->setObjectName(QString::fromLatin1(nome));
  botao->setGeometry(x, y, largura, kAlturaLinha + 2);
  // Without this, a focused button in a dialog would become the default and take Enter.
  botao->setAutoDefault(false);
  return botao;
}

void PTextoBranco(QWidget& controle) {
  // Through the palette, not a style sheet, so a check box keeps the style's own indicator.
  QPalette paleta = controle.palette();
  paleta.setColor(QPalette::WindowText, Qt::white);
  controle.setPalette(paleta);
}

void PMaiusculas(QLineEdit& campo) {
  // textEdited fires for user edits only, not for the setText below, so the handler does not
  // re-enter itself.
  QObject::connect(&campo, &QLineEdit::textEdited, &campo, [&campo](const QString& texto) {
    const QString maiusculo = texto.toUpper();
    // Already upper-case text is left alone, which keeps the cursor and undo untouched.
    if (maiusculo == texto) return;
    // setText moves the cursor to the end, so its position is saved and restored.
    const int cursor = campo.cursorPosition();
    campo.setText(maiusculo);
    campo.setCursorPosition(cursor);
  });
}

void PSenha(QLineEdit& campo) {
  campo.setEchoMode(QLineEdit::Password);
  campo.setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}

void PAplicaFundo(QWidget& janela) {
  janela.setAutoFillBackground(true);
  QPalette paleta = janela.palette();
  paleta.setColor(QPalette::Window, QColor(0x1f, 0x3a, 0x5f));
  janela.setPalette(paleta);
  // Bands are placed from the size at call time, so the window must already have its final size.
  const int l = janela.width(), a = janela.height();
  const QString faixa = QStringLiteral("background-color: #2e5c8a;");
  for (const QRect& r : {QRect(0, 0, l, 4), QRect(0, a - 4, l, 4), QRect(0, 0, 4, a),
                         QRect(l - 4, 0, 4, a)}) {
    auto* banda = new QWidget(&janela);
    banda->setGeometry(r);
    banda->setStyleSheet(faixa);
    // lower puts each band beneath every sibling created before it, so controls stay on top.
    banda->lower();
  }
}

QIcon FIconeAplicacao(bool alerta) {
  QIcon icone;
  for (int lado : {16, 22, 24, 32, 48, 64, 128, 256}) {
    QPixmap imagem(lado, lado);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawing uses a 64-unit grid scaled to each side: at 16 px the factor is 0.25, so the 60-unit
    // square is 15 px wide.
    p.scale(lado / 64.0, lado / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x5f, 0xa8));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    QPen traco(Qt::white, 6, Qt::SolidLine, Qt::FlatCap);
    p.setPen(traco);
    p.setBrush(Qt::NoBrush);
    const QRectF circulo(16, 16, 32, 32);
    // Two arcs of a circle, each ending in an arrow head: data going both ways.
    p.drawArc(circulo, 30 * 16, 130 * 16);
    p.drawArc(circulo, 210 * 16, 130 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    QPainterPath ponta1;
    ponta1.moveTo(11, 30);
    ponta1.lineTo(21, 30);
    ponta1.lineTo(16, 38);
    ponta1.closeSubpath();
    QPainterPath ponta2;
    ponta2.moveTo(53, 34);
    ponta2.lineTo(43, 34);
    ponta2.lineTo(48, 26);
    ponta2.closeSubpath();
    p.drawPath(ponta1);
    p.drawPath(ponta2);
    if (alerta) {
      // An amber triangle with an exclamation mark over the lower right corner.
      QPainterPath triangulo;
      triangulo.moveTo(46, 28);
      triangulo.lineTo(64, 62);
      triangulo.lineTo(28, 62);
      triangulo.closeSubpath();
      p.setBrush(QColor(0xf5, 0xa6, 0x23));
      p.setPen(QPen(QColor(0x5a, 0x2d, 0x00), 2));
      p.drawPath(triangulo);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x3a, 0x1d, 0x00));
      p.drawRect(QRectF(44, 38, 4, 14));
      p.drawRect(QRectF(44, 55, 4, 4));
    }
    // The painter is ended before the pixmap is added, so the finished image is copied into the
    // icon.
    p.end();
    icone.addPixmap(imagem);
  }
  return icone;
}

void PProcuraArquivo(QWidget* pai, std::function<void(const QString&)> aoEscolher) {
  auto* dialogo = new QFileDialog(pai);
  dialogo->setObjectName(QStringLiteral("DialogoArquivo"));
  dialogo->setFileMode(QFileDialog::ExistingFile);
  dialogo->setAttribute(Qt::WA_DeleteOnClose);
  dialogo->setWindowModality(Qt::ApplicationModal);
  // The callback lives inside a connection whose context is the dialog, so it is released when the
  // dialog deletes itself on close.
  QObject::connect(dialogo, &QFileDialog::fileSelected, dialogo,
                   [aoEscolher = std::move(aoEscolher)](const QString& arquivo) {
                     if (!arquivo.isEmpty()) aoEscolher(arquivo);
                   });
  dialogo->show();
}
