#pragma once
// The texts of the equivalence and complementary groups, as the user reads them.
namespace trelvanto::equivalents::messages {

// The equivalents dialog's add path.
inline constexpr auto kNotMultipleOfMinimum =
    "Sipariş miktarı minimum adedin katları olmak zorunda";
// The equivalence maintenance.
inline constexpr auto kConfirmMakeEquivalent = "Seçili stoklar muadil yapılacak eminmisiniz";
inline constexpr auto kMadeEquivalent = "Seçilen stoklar muadil yapıldı..";
inline constexpr auto kConfirmRemoveEquivalent =
    "Seçili stoklar muadillikten çıkarılacak eminmisiniz";
inline constexpr auto kRemovedEquivalent = "Seçilen stoklar muadillikten çıkarıldı..";
// The complementary maintenance.
inline constexpr auto kConfirmDelete = "Kayıt silinecek eminmisiniz....";
inline constexpr auto kNoComplementaryGroup = "Tamamlayıcı Grubunu tanımlamalısınız...";

} // namespace trelvanto::equivalents::messages
