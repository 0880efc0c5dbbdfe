// The base record form's four buttons in every state of its record query.
#include "forms/RecordState.h"

#include <gtest/gtest.h>

using namespace trelvanto::forms;

namespace {

// The four flags are in the order the form test reads its buttons (btnEkle, btnSIL, btnKAYDET,
// btnVAZGEC), so "browsing" enables adding and deleting and "editing" enables saving and
// cancelling.
TEST(ButtonStates, FollowTheRecordQuery) {
    const ButtonStates none{false, false, false, false};
    const ButtonStates browsing{true, true, false, false};
    const ButtonStates editing{false, false, true, true};
    const struct {
        DataSetState state;
        ButtonStates buttons;
    } cases[] = {
        {DataSetState::Inactive, none},
        {DataSetState::Browse, browsing},
        {DataSetState::Edit, editing},
        {DataSetState::Insert, editing},
        {DataSetState::SetKey, editing},
        // Any other state counts as browsing.
        {DataSetState::CalcFields, browsing},
        {DataSetState::Filter, browsing},
        {DataSetState::NewValue, browsing},
        {DataSetState::OldValue, browsing},
        {DataSetState::CurValue, browsing},
        {DataSetState::BlockRead, browsing},
        {DataSetState::InternalCalc, browsing},
        {DataSetState::Opening, browsing},
    };
    // The state's integer value is streamed so that a failing case names the state it came from.
    for (const auto& c : cases)
        EXPECT_EQ(buttonStatesFor(c.state), c.buttons) << static_cast<int>(c.state);
}

// isInsideRows(position, count) holds only for 0 <= position < count: (2, 3) is the last row, (3,
// 3) is one past it, and an empty set (0, 0) has no position at all.
TEST(ButtonStates, DeletingNeedsAPositionInsideTheRows) {
    EXPECT_FALSE(isInsideRows(-1, 0));
    EXPECT_FALSE(isInsideRows(0, 0));
    EXPECT_TRUE(isInsideRows(0, 1));
    EXPECT_TRUE(isInsideRows(2, 3));
    EXPECT_FALSE(isInsideRows(3, 3));
    EXPECT_FALSE(isInsideRows(-1, 3));
}

} // namespace
