#pragma once

#include "models/category.h"
#include "service/api/record_service.h"

namespace zunaro {

inline constexpr RecordPaths kCategoryPaths{"categories/list", "categories/", "categories/",
                                            "categories/update-order", "categories"};

// The company's product categories (save keeps the slash of "categories/";
// update sends the id only in the path). Used by the category list and
// form, the category picker and filter, and the category strips of the
// product and add-on pickers.
class CategoryService : public ReorderedRecordService<Category, kCategoryPaths> {};

}  // namespace zunaro
