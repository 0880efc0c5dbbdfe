#pragma once
// The command buttons of the base record form ("Kayıt Ekle", "Kayıt Sil", "Kaydet",
// "Vazgeç") follow the state of its record query.
namespace trelvanto::forms {

// The states of a record query, as the data layer names them.
enum class DataSetState {
    Inactive, // closed
    Browse,
    Edit,
    Insert,
    SetKey, // key entry
    CalcFields,
    Filter,
    NewValue,
    OldValue,
    CurValue,
    BlockRead,
    InternalCalc,
    Opening,
};

struct ButtonStates {
    bool ekle = false;   // btnEkle "Kayıt Ekle"
    bool sil = false;    // btnSIL "Kayıt Sil"
    bool kaydet = false; // btnKAYDET "Kaydet"
    bool vazgec = false; // btnVAZGEC "Vazgeç"
    bool operator==(const ButtonStates&) const = default;
};

// Closed: all four off. Editing, inserting or key entry: "Kaydet" and "Vazgeç" on, the other two
// off. Browsing, and every other state: "Kayıt Ekle" and "Kayıt Sil" on, the other two off.
ButtonStates buttonStatesFor(DataSetState state);

// "Kayıt Sil" deletes only when the current position lies inside the loaded rows.
bool isInsideRows(int currentRow, int rowCount);

} // namespace trelvanto::forms
