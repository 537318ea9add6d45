#pragma once

#include "history/change_record.h"
#include "model/app_state.h"

namespace tovmira {

// While it lives, every row and template change of the books is part of one undo
// step, undone and redone as one and recorded in the history under `action`
// (Posted for rows brought in from elsewhere: one posting record per row). The
// selection and the entry panel are taken as they stand when the outermost group
// begins and ends. Groups nest; a group that changed nothing leaves no step.
class ChangeGroup {
public:
    ChangeGroup(AppState& state, ChangeKind action) : state_(state) {
        state_.journalList().BeginChangeGroup(action);
    }
    ~ChangeGroup() { state_.journalList().EndChangeGroup(); }
    ChangeGroup(const ChangeGroup&) = delete;
    ChangeGroup& operator=(const ChangeGroup&) = delete;

private:
    AppState& state_;
};

}  // namespace tovmira
