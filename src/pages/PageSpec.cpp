#include "pages/PageSpec.h"

#include "db/Database.h"

namespace trelvanto::pages {

InputValues initialValues(const PageSpec& spec, const QDate& today) {
    InputValues values;
    for (const InputSpec& input : spec.inputs) {
        switch (input.kind) {
        case InputKind::Date:
            values.insert(input.parameter, today.addDays(input.initial));
            break;
        case InputKind::Check:
            values.insert(input.parameter, input.initial != 0);
            break;
        case InputKind::Combo: {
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
