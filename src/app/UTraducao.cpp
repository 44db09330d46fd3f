/*
 * Sets Brazilian Portuguese as the default locale and installs Qt's base translations for it in
 * the running application.
 */
#include "app/UTraducao.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/UGenerico.h"

bool fbCarregaTraducoesQt() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  const QLocale portugues(QLocale::Portuguese, QLocale::Brazil);
  // The default locale is set even when the translations are missing.
  QLocale::setDefault(portugues);
  auto* traducao = new QTranslator(app);
  if (!traducao->load(portugues, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // The translator is owned by the application but was never installed, so it is deleted at
    // once.
    delete traducao;
    TGenerico::PGeraLog("Traduções do Qt não encontradas: os textos do Qt ficam em inglês.");
    return false;
  }
  QCoreApplication::installTranslator(traducao);
  return true;
}
