#pragma once
// The reply parser's dispatch, in the order the parser tests a completed reply: group 1
// (identity, memory reads), group 2 (status, errors, band path), group 3 (levels, ADC).
class CKesmarFormView;

namespace ReplyDispatch {

// Group 1; `byLineEnd`: the reply was complete by a line end.
void IdentityAndMemory(CKesmarFormView& view, bool byLineEnd);

enum class StatusResult {
    Other,     // matched nothing or a reply that leaves group 3 to run
    EndsDispatch,  // "SPWB" or a band-path reply: group 3 is skipped
};
StatusResult StatusReplies(CKesmarFormView& view);

// Group 3.
void ValueReplies(CKesmarFormView& view);

}  // namespace ReplyDispatch
