#pragma once
#include "results/ResultData.h"

#include <QByteArray>

// The result text file (".txt") and the scrambled result file (".dat"). The text is built
// with LF line ends; the file forms add the CR that a text-mode write stores before each LF.
//
// Header of a one-digit IM order and a 5-character device serial: 198 bytes, the offsets the
// loader reads (f1 at 3, tone-1 power at 54, f2 at 66, tone-2 power at 117, the order at 131,
// unit at 140, mode at 144, model at 160, serial at 176, date at 182, time at 191). "IM11"
// moves everything from 134 on by one byte; an 11-character serial everything from 181 on
// by six.

QByteArray ResultHeaderText(const ResultData& data);
QByteArray ResultPointLines(const ResultData& data);
QByteArray ResultTailText(const ResultData& data);

// Header, point lines and tail, with LF line ends.
QByteArray ResultText(const ResultData& data);

// The bytes of the ".txt" file.
QByteArray ResultTextFileBytes(const ResultData& data);
// The bytes of the ".dat" file.
QByteArray ResultDatFileBytes(const ResultData& data);
