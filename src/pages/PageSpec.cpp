/*
 * Turns a PageSpec into running values: the first input values for a given day, a parameter set
 * built from the user's parameters plus the inputs, and calls of the page's procedure and of its
 * detail procedure. Detail rows are read in one of two ways. Either they are read per master row,
 * with keys copied from that row's fields, or, for a linked detail, they come from one read with
 * the page's parameters that rowsWhere then filters by a field's text.
 */
#include "pages/PageSpec.h"

#include "db/Database.h"

namespace trelvanto::pages {

std::vector<ComboChoice> monthChoices() {
    static const char* const names[] = {"Ocak",  "Şubat", "Mart",  "Nisan",   "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    std::vector<ComboChoice> choices;
    for (int month = 1; month <= 12; ++month)
        choices.push_back({QString::fromUtf8(names[month - 1]), month});
    return choices;
}

QDate initialDate(const InputSpec& input, const QDate& today) {
    QDate anchor = today;
    switch (input.anchor) {
    case DateAnchor::Today:
        break;
    case DateAnchor::YearStart:
        anchor = QDate(today.year(), 1, 1);
        break;
    case DateAnchor::YearEnd:
        anchor = QDate(today.year(), 12, 31);
        break;
    case DateAnchor::LastYearStart:
        anchor = QDate(today.year() - 1, 1, 1);
        break;
    }
    // initial may be negative: YearEnd with initial -30 gives the day thirty days before 31
    // December of today's year.
    return anchor.addDays(input.initial);
}

InputValues initialValues(const PageSpec& spec, const QDate& today) {
    InputValues values;
    for (const InputSpec& input : spec.inputs) {
        switch (input.kind) {
        case InputKind::Date:
            values.insert(input.parameter, initialDate(input, today));
            break;
        case InputKind::Number:
            values.insert(input.parameter, input.initial);
            break;
        case InputKind::Check:
            values.insert(input.parameter, input.initial != 0);
            break;
        case InputKind::Combo: {
            // The index is unsigned, so a negative initial wraps to a huge value and, like an
            // index past the last choice, yields an invalid QVariant, that is, nothing chosen.
            const auto index = static_cast<std::size_t>(input.initial);
            values.insert(input.parameter,
                          index < input.choices.size() ? input.choices[index].value : QVariant());
            break;
        }
        }
    }
    return values;
}

db::Params pageParameters(const PageSpec& spec, const InputValues& values,
                          const shell::TProgramUser& user) {
    db::Params params = spec.userParameters ? spec.userParameters(user) : db::Params{};
    for (const InputSpec& input : spec.inputs)
        params.set(input.parameter, values.value(input.parameter));
    return params;
}

db::RecordSet runPage(db::Database& site, const PageSpec& spec, const InputValues& values,
                      const shell::TProgramUser& user) {
    return site.call(spec.procedure, pageParameters(spec, values, user)).rows;
}

QStringList missingInputs(const PageSpec& spec, const InputValues& values) {
    QStringList missing;
    for (const InputSpec& input : spec.inputs) {
        const QVariant value = values.value(input.parameter);
        // Only invalid, null or empty-text values count as missing: an unset QDate or no combo
        // choice is missing, but an unchecked box ("false") or a number 0 ("0") is not.
        if (input.required && (!value.isValid() || value.isNull() || value.toString().isEmpty()))
            missing << input.name;
    }
    return missing;
}

db::RecordSet rowsWhere(const db::RecordSet& rows, const QString& field, const QVariant& value) {
    db::RecordSet out(rows.columns());
    const int column = rows.columnIndex(field);
    // An unknown field gives an empty set that still carries all columns of rows.
    if (column < 0)
        return out;
    const QString wanted = value.toString();
    for (int i = 0; i < rows.size(); ++i) {
        // Values are compared as text, so an int 5 and a string "5" match.
        if (rows.at(i, column).toString() == wanted)
            out.appendRow(rows.row(i).values());
    }
    return out;
}

db::RecordSet runLinkedDetail(db::Database& site, const PageSpec& spec, const InputValues& values,
                              const shell::TProgramUser& user) {
    if (!spec.detail)
        return {};
    return site.call(spec.detail->procedure, pageParameters(spec, values, user)).rows;
}

db::Params detailParameters(const PageSpec& spec, const db::Row& master,
                            const shell::TProgramUser& user) {
    db::Params params = spec.userParameters ? spec.userParameters(user) : db::Params{};
    if (spec.detail) {
        for (const auto& [parameter, field] : spec.detail->keys)
            params.set(parameter, master.value(field));
    }
    return params;
}

db::RecordSet runDetail(db::Database& site, const PageSpec& spec, const db::Row& master,
                        const shell::TProgramUser& user) {
    if (!spec.detail)
        return {};
    return site.call(spec.detail->procedure, detailParameters(spec, master, user)).rows;
}

} // namespace trelvanto::pages
