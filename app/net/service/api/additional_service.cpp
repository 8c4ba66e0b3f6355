/*
 * Explicitly instantiates both service templates for the add-on record, so their member
 * definitions are emitted here.
 */
#include "service/api/additional_service.h"

#include "service/api/record_service_calls.h"

namespace zunaro {

template class RecordService<Additional, kAdditionalPaths>;
template class ReorderedRecordService<Additional, kAdditionalPaths>;

}  // namespace zunaro
