#pragma once

// In dBc the alarm limit keeps its dBm value when the reference moves, so its dBc value moves
// with it; a unit switch moves it by the whole reference. A change that would leave a limit
// outside the alarm dialog's bounds is refused whole, since a result saved with such a limit
// would not load back.

inline constexpr char kLimitWouldLeaveBoundsText[] = "告警门限将变为 %1，不在 0 ~ -200 之间，请先修改告警门限";

// True, after the box with `message` (its %1 the limit with `unit`, the unit shown after the
// change), when `limit`, the one the change would leave in force, is outside those bounds.
bool RefuseLimitOutsideBounds(float limit, const char* unit, const char* message = kLimitWouldLeaveBoundsText);
