// The key loop of a chart view, read through the view's key table, with the
// real-time steps it runs; the key help drawn from the same table; and the
// key actions both views share, for their tables.
#pragma once

#include "state/ProgramState.h"
#include "view/ChartView.h"
#include "view/ViewKey.h"

namespace korvelin {

// Reads keys until one asks the redraw cycle for more than the key loop
// gives (kRedraw, kRestart or kLeave, which it returns). Keys are told by
// their last character (the arrows arrive as H P K M); Esc leaves. After a
// key that keeps the loop going, a real-time step that is due is run, and
// the redraw follows; T starts real time with a step of its own.
KeyResult RunViewKeys(ProgramState& state, const ChartView& view);

// The key help: the help lines of the view's key table on a cleared screen,
// framed, until a key is pressed. The caller sets its view up afresh.
void ShowViewKeys(ProgramState& state, const ChartView& view);

// Key actions of both views. The arrows move the cursor and blink it for
// 0.09 seconds (Left, Right) or not at all (Up, Down); Y moves it on with the
// last blink.
KeyResult AdvanceCursorKey(ProgramState& state, const ChartView& view);
KeyResult CursorRightKey(ProgramState& state, const ChartView& view);
KeyResult CursorLeftKey(ProgramState& state, const ChartView& view);
KeyResult CursorUpKey(ProgramState& state, const ChartView& view);
KeyResult CursorDownKey(ProgramState& state, const ChartView& view);
KeyResult GroupKey(ProgramState& state, const ChartView& view);
KeyResult GridKey(ProgramState& state, const ChartView& view);
KeyResult StartRealtimeKey(ProgramState& state, const ChartView& view);
KeyResult StopRealtimeKey(ProgramState& state, const ChartView& view);
KeyResult QuitKey(ProgramState& state, const ChartView& view);

}  // namespace korvelin
