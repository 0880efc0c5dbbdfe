// The shipping dialog's widgets bound to its model.
#include "placement/PlacementMessages.h"
#include "placement/ui/ShippingDialog.h"
#include "support/ScriptedInteraction.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace trelvanto::placement_test {
namespace {

using placement::ShippingDialogModel;
using placement::ui::ShippingDialog;

db::RecordSet threeMethods() {
    db::RecordSet rows({QStringLiteral("SEVK_TIPI"), QStringLiteral("SEVK_ACIKLAMA"),
                        QStringLiteral("SEVK_DETAY")});
    rows.appendRow({QStringLiteral("SEÇİNİZ"), QString(), QString()});
    rows.appendRow(
        {QStringLiteral("KARGO"), QStringLiteral("Ertesi gün"), QStringLiteral("16:00")});
    rows.appendRow({QStringLiteral("SERVİS"), QStringLiteral("Araç"), QStringLiteral("11:00")});
    return rows;
}

// With methods loaded the combo is fixed to the list and starts on the first row, so OK is refused
// with the choose-method message; only a real row plus a checked option closes the dialog with a
// choice.
TEST(ShippingDialogWidgetTest, PromptRowIsRefusedAndAChosenMethodCloses) {
    // The second argument is true here and the grpBakiyeTakibi group is shown; the other test
    // passes false and finds that group hidden.
    ShippingDialogModel model(QStringLiteral("Kolvex"), true);
    model.setMethods(threeMethods());
    ScriptedInteraction interaction;
    ShippingDialog dialog(model, interaction);
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("cmbSevkTipi"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("btnTamam"));
    ASSERT_TRUE(combo && ok);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_FALSE(dialog.findChild<QGroupBox*>(QStringLiteral("grpBakiyeTakibi"))->isHidden());

    // The dialog is shown so the click reaches the button and isVisible can tell a refused OK from
    // a closed dialog.
    dialog.show();
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(interaction.lastMessage(), placement::text::chooseShippingMethod());

    // Index 2 is the SERVİS row, so the two edits take its SEVK_DETAY "11:00" and SEVK_ACIKLAMA
    // "Araç".
    combo->setCurrentIndex(2);
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("edtSonSiparis"))->text(), "11:00");
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("edtAciklama"))->text(), "Araç");
    // The radio is found as a plain QWidget, so it is checked through its "checked" property; with
    // it checked, the choice carries sevkTipi "BYOK".
    dialog.findChild<QWidget*>(QStringLiteral("rdoBakiyeYok"))->setProperty("checked", true);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.choice());
    EXPECT_EQ(dialog.choice()->sevkFirma, QStringLiteral("SERVİS"));
    EXPECT_EQ(dialog.choice()->sevkTipi, QStringLiteral("BYOK"));
}

// Without methods the combo turns editable and the grpBakiyeTakibi group is hidden, so whatever
// text is typed becomes sevkFirma and sevkTipi stays empty.
TEST(ShippingDialogWidgetTest, WithoutMethodsTheBoxTakesTypedText) {
    ShippingDialogModel model(QStringLiteral("tivson"), false);
    // The record set has the columns but no rows.
    model.setMethods(db::RecordSet({QStringLiteral("SEVK_TIPI"), QStringLiteral("SEVK_ACIKLAMA"),
                                    QStringLiteral("SEVK_DETAY")}));
    ScriptedInteraction interaction;
    ShippingDialog dialog(model, interaction);
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("cmbSevkTipi"));
    ASSERT_TRUE(combo->isEditable());
    EXPECT_TRUE(dialog.findChild<QGroupBox*>(QStringLiteral("grpBakiyeTakibi"))->isHidden());
    // tamam is called directly because the dialog is never shown; with empty text it yields
    // exactly one message and no choice.
    dialog.tamam();
    EXPECT_EQ(interaction.messages.size(), 1);
    // The text is typed into the combo's own line edit, which exists only because the combo is
    // editable.
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("Ambar teslim"));
    dialog.tamam();
    ASSERT_TRUE(dialog.choice());
    EXPECT_EQ(dialog.choice()->sevkFirma, QStringLiteral("Ambar teslim"));
    EXPECT_EQ(dialog.choice()->sevkTipi, QString());
}

} // namespace
} // namespace trelvanto::placement_test
