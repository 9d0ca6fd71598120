#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// One saved result, as the result text, the scrambled result and the result spreadsheet all
// hold it. The saver fills it from the run records; the writers only format it.

struct ResultDate {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    // The date of a shown loaded file rather than the clock's: the spreadsheet then writes
    // every field with two digits.
    bool fromShownFile = false;
};

struct ResultPoint {
    float x = 0.0f;      // fixed: time in s; sweep: IM frequency in MHz
    float level = 0.0f;  // as written: dBm, or dBc when the result is in dBc
};

struct ResultData {
    // First frequency of each tone: fixed mode the fixed pair, sweep mode the held pair.
    float f1 = 0.0f;
    float f1Start = 0.0f;
    float f1Stop = 0.0f;
    float power1 = 0.0f;  // dBm, the port-1 line loss already taken off
    float f2 = 0.0f;
    float f2Start = 0.0f;
    float f2Stop = 0.0f;
    float power2 = 0.0f;
    int imOrder = 3;
    bool dbc = false;
    bool sweep = false;
    QByteArray model;         // the analyzer's model description (code page bytes)
    QString modelCode;        // the analyzer's model code ("QX-1300"); decides the sheet's model cell
    QByteArray deviceSerial;  // the analyzer's serial number, padded to 5 characters
    ResultDate date;
    QList<ResultPoint> up;    // fixed mode: the time points; sweep mode: the up sweep
    QList<ResultPoint> down;  // sweep mode: the down sweep
    float limit = 0.0f;       // the alarm line as shown
    // A run that may not pass (it lost readings or was not judged): how many readings it lost.
    // Written as a "Lost Readings: " line (row) after the limit, which readers that do not know
    // it pass over; nullopt for a run that may be judged, whose file stays as it always was.
    std::optional<int> lostReadings;
    // How that run ended, as its "Run Break: " line names it; empty for no line.
    QByteArray runBreak;
    QByteArray dutSerial;     // the serial number of the device under test
    QByteArray comment;       // the report comment (CRs are dropped when written)
    float step = 1.0f;        // sweep step in MHz, for the detail spreadsheet's carrier columns
};
