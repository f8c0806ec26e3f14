// One language: its codes on the platforms and its texts as (English, translated) pairs.
#pragma once

#include "config/Constants.h"
#include "config/ExportTranslationItem.h"
#include "config/TableRecord.h"

namespace zb {

struct Constants::ExportTranslation final : TableRecord<Constants::ExportTranslation> {
    int32_t id = 0;          // a LANGUAGE_* code
    TableText name;          // carried only
    TableText codeIos;       // carried only
    TableText codeAndroid;   // prefix of the device's lower-case language name that selects this language
    TableText codeFacebook;  // carried only
    TableList<RecordPtr<ExportTranslationItem>> translations;

    ExportTranslation() = default;
    ExportTranslation(int32_t id, TableText name, TableText codeIos, TableText codeAndroid, TableText codeFacebook,
                      TableList<RecordPtr<ExportTranslationItem>> translations) {
        AssignFields(id, name, codeIos, codeAndroid, codeFacebook, translations);
    }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &ExportTranslation::id),
                          Field("name", &ExportTranslation::name),
                          Field("codeIos", &ExportTranslation::codeIos),
                          Field("codeAndroid", &ExportTranslation::codeAndroid),
                          Field("codeFacebook", &ExportTranslation::codeFacebook),
                          Field("translations", &ExportTranslation::translations)};
    }
};

extern template class TableRecord<Constants::ExportTranslation>;

}  // namespace zb
