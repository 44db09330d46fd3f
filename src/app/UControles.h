#pragma once
// The look the agent's windows share, and the small control behaviours both use: white labels on
// a dark blue background with lighter bands, a field that upper-cases what is typed, one that
// shows "*" for every character, and the application's icon.
#include <QIcon>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Positioned controls (the windows have fixed sizes), named after the system's control names.
QLabel* FRotulo(QWidget* pai, const QString& texto, int x, int y, int largura);
QLineEdit* FCampo(QWidget* pai, const char* nome, int x, int y, int largura);
QPushButton* FBotao(QWidget* pai, const char* nome, const QString& texto, int x, int y,
                    int largura);

// White text on the window's background (labels, check boxes).
void PTextoBranco(QWidget& controle);
void PMaiusculas(QLineEdit& campo);
void PSenha(QLineEdit& campo);
// The background picture and the four bands of a window of that size.
void PAplicaFundo(QWidget& janela);

// The application's icon, drawn here so that no image plug-in is needed: two arrows turning
// around one another on a rounded blue square; with `alerta`, a warning sign over its corner (the
// tray's state while a point of sale is late).
QIcon FIconeAplicacao(bool alerta = false);

// The file-open dialog (no filter, no preset folder), modal to the person but not holding the
// caller: `aoEscolher` gets the chosen file's full path; a cancel calls nothing.
void PProcuraArquivo(QWidget* pai, std::function<void(const QString&)> aoEscolher);
