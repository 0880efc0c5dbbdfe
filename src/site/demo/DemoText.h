#pragma once
// The word lists the demo data is built from: part types, categories, brands, vehicles, places
// and names. Every name is made up for the demo.
#include <QString>
#include <QStringList>
#include <vector>

namespace trelvanto::site::demo {

struct Category {
    QString code; // "01" main, "0101" sub-category, "AG1" second sub-group list
    QString name;
    int level; // 1, 2 or 3
};

struct PartType {
    QString name;
    QString subCategory; // a level-2 category code; its first two characters are the main one
    QString unit;
    int priceLow; // list price range in lira
    int priceHigh;
    int qualifiers; // 0 none, 1 front/rear, 2 left/right, 3 both, 4 top/bottom
    bool fitsVehicles;
};

struct Brand {
    QString name;   // MARKA, upper case
    QString prefix; // stock code prefix, ASCII
};

struct VehicleModel {
    QString make;
    QString model;
};

struct Place {
    QString city;
    QString district;
    QString region; // TB_BOLGE code
};

struct Region {
    QString code;
    QString name;
    QString representative; // the representative code that looks after the region
};

const std::vector<Category>& categories();
const std::vector<PartType>& partTypes();
const std::vector<Brand>& brands();
const std::vector<VehicleModel>& vehicleModels();
const std::vector<Place>& places();
const std::vector<Region>& regions();
const QStringList& surnames();
const QStringList& givenNames();
const QStringList& firmWords();     // "Otomotiv", "Oto Yedek Parça", ...
const QStringList& legalSuffixes(); // "Ltd. Şti.", "A.Ş.", ""
const QStringList& productNotes();  // notes and descriptions of products
const QStringList& bankNames();

// The stock states in their fixed order: "1VAR", "2KRT", "3YOL", "3ARA", "3MAL", "4SU", "5YOK".
const QStringList& stockStates();
inline constexpr int kStateInStock = 0;
inline constexpr int kStateCritical = 1;
inline constexpr int kStateOnTheWay = 2;
inline constexpr int kStateAskUs = 3;
inline constexpr int kStateInReceipt = 4;
inline constexpr int kStateOnOrder = 5;
inline constexpr int kStateNone = 6;

} // namespace trelvanto::site::demo
