/*
 * Maps a record query's state to the enabled flags of the four command buttons, and tests whether
 * a row index lies in [0, rowCount); -1, or any index when rowCount is 0, falls outside.
 */
#include "forms/RecordState.h"

namespace trelvanto::forms {

ButtonStates buttonStatesFor(DataSetState state) {
    switch (state) {
    case DataSetState::Inactive:
        return {};
    case DataSetState::Edit:
    case DataSetState::Insert:
    case DataSetState::SetKey:
        return {false, false, true, true};
    default:
        return {true, true, false, false};
    }
}

bool isInsideRows(int currentRow, int rowCount) {
    return currentRow >= 0 && currentRow < rowCount;
}

} // namespace trelvanto::forms
