#pragma once
// The texts the catalogue search shows, in one place, and the not-found message.
#include "catalogue/SearchCriteria.h"

namespace trelvanto::catalogue::messages {

// Caution: a customer without the search right pressed "Bul".
inline constexpr auto kNoSearchRight = "Arama yapma yetkiniz bulunmamaktadır";
// Caution: "Bul" (or the view toggle) without any criterion.
inline constexpr auto kNoCriterion = "En az bir kriter seçmelisiniz...";

// The caution shown when a search found nothing, built from empty: the supplier followed by
// " Markalı "; " Kampanyalı " when Kampanya is checked; " Yeni " when Yeni is checked;
// " " + quick text + " aramalı " when there is a quick text; and, when anything was built,
// " ürün bulunamadı.. ". Empty when nothing was built (only categories, vehicle, stock status,
// equivalence or complementary criteria): then no message is shown.
QString notFoundMessage(const SearchCriteria& criteria);

} // namespace trelvanto::catalogue::messages
