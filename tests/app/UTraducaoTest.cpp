// Qt's own texts in Portuguese: the buttons of boxes and dialogs and the file dialog.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/UTraducao.h"

namespace {

TEST(UTraducaoTest, QtsButtonsAndFileDialogSpeakPortugueseOnceLoaded) {
  ASSERT_TRUE(fbCarregaTraducoesQt());
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Cancelar");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open").toStdString(), "Abrir");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:").toStdString(),
            "&Nome do arquivo:");
}

}  // namespace
