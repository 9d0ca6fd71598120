#pragma once
#include <QString>

#include <cstdint>
#include <span>

// A field's MHz value in whole 0.1 MHz: ten times the value, truncated toward zero, then one
// more when the rest is above 0.5 (carriers, the target, the histogram's ends) or at least
// 0.5 (the ends of the IM range). A value beyond the 32-bit range gives INT32_MIN, as the
// original's conversion did.
int32_t CarrierTenths(float mhz);
int32_t RangeTenths(float mhz);

// What a press of one of the two calculate buttons has taken over, converted.
struct RunCheckInput {
    int count = 0;                        // N, the leading number of the carrier-count text
    std::span<const int32_t> carriers;    // all 15
    bool orderKnown = false;              // the order text is one of the four orders
    bool checkRange = false;              // the IM list checks its range, the search does not
    int32_t imFrom = 0;
    int32_t imTo = 0;
    int32_t bandLow = 0;
    int32_t bandHigh = 0;
};

// Every check message of one press, in the order they stand in the one message box; empty
// when the run may start. Each line is in the edition's language, looked up before its carrier
// numbers are filled in: the joined text has no translation of its own.
QString RunCheckMessages(const RunCheckInput& input);
