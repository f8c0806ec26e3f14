// One translated text: the English text as the code passes it to the text lookup, and the same in one language.
#pragma once

#include "config/Constants.h"
#include "config/TableRecord.h"

namespace zb {

struct Constants::ExportTranslationItem final : TableRecord<Constants::ExportTranslationItem> {
    TableText original;    // the English text, placeholders included
    TableText translated;  // the same text in the record's language, with the same placeholders

    ExportTranslationItem() = default;
    ExportTranslationItem(TableText original, TableText translated) { AssignFields(original, translated); }

    static constexpr auto Fields() {
        return std::tuple{Field("original", &ExportTranslationItem::original),
                          Field("translated", &ExportTranslationItem::translated)};
    }
};

extern template class TableRecord<Constants::ExportTranslationItem>;

}  // namespace zb
