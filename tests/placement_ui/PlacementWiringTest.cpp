// "Sipariş Gönder" pressed on a real basket page: the shipping dialog, the save and the page
// afterwards.
#include "placement/ui/PlacementWiring.h"
#include "basket/ui/BasketFooter.h"
#include "basket/ui/BasketPage.h"
#include "placement/PlacementFixture.h"
#include "placement/PlacementMessages.h"
#include "ui/ModalDriver.h"

#include <QComboBox>
#include <QPushButton>

namespace trelvanto::placement_test {
namespace {

class PlacementWiringTest : public PlacementSiteTest {};

TEST_P(PlacementWiringTest, SendButtonPlacesTheTickedLinesThroughTheShippingDialog) {
    shell::TProgramUser user = basket_test::representative();
    user.SiparisGecebilme = true;
    addLine({kCustomer, QStringLiteral("P-100"), 2, QStringLiteral("E"), QStringLiteral("P01"), 1});
    addLine(
        {kCustomer, QStringLiteral("P-200"), 1, QStringLiteral("E"), QStringLiteral("P01"), 1, 0});
    // The page and the placement work on the representative's workstation connection.
    db::Database* site = &as(user);
    basket::ui::BasketPage page(
        basket::ui::BasketPageServices{[site] { return site; }, props, user, interaction});
    page.show();
    ui::wireOrderPlacement(
        page,
        ui::PlacementServices{
            [site] { return site; }, props, user, interaction, QStringLiteral("Kolvex"), {}, {}});
    page.refresh();
    ASSERT_EQ(page.contents().rows.size(), 2);

    trelvanto::testing::ModalDriver driver([](QDialog& dialog) {
        dialog.findChild<QComboBox*>(QStringLiteral("cmbSevkTipi"))->setCurrentIndex(1);
        dialog.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
    });
    page.footer()->sendButton()->click();
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(interaction.lastMessage(), text::orderSaved());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT SEVKFIRMA FROM tb_siparis")).toString(),
              QStringLiteral("KARGO"));
    EXPECT_EQ(orderLines(), 1);
    // The page shows the basket as it is now: the unticked line only.
    ASSERT_EQ(page.contents().rows.size(), 1);
    EXPECT_EQ(page.contents().rows.row(0).text(QStringLiteral("stok_kodu")), "P-200");
}

INSTANTIATE_TEST_SUITE_P(Backends, PlacementWiringTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::placement_test
