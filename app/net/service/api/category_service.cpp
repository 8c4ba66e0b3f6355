/*
 * Instantiates RecordService and ReorderedRecordService for Category with the paths in
 * kCategoryPaths.
 */
#include "service/api/category_service.h"

#include "service/api/record_service_calls.h"

namespace zunaro {

template class RecordService<Category, kCategoryPaths>;
template class ReorderedRecordService<Category, kCategoryPaths>;

}  // namespace zunaro
