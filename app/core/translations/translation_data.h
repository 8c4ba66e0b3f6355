#pragma once

// The three built-in tables, compiled from the data files beside this header
// by the translation table generator. Every table holds the texts of kKeys,
// index for index.
namespace zunaro::translation_data {

extern const int kKeyCount;
extern const char* const kKeys[];
extern const char* const k_pt_BR[];
extern const char* const k_en[];
extern const char* const k_es[];

}  // namespace zunaro::translation_data
