/*
 * Gives names to the 16-bit type codes that open BIFF8 records and to the version and substream
 * values a BOF record carries. The enum is unscoped over quint16, so its codes pass straight into
 * functions that take a quint16 record type.
 */
#pragma once
#include <QtGlobal>

// BIFF8 record types and substream marks that the workbook writer and reader share.
namespace Biff8 {

enum RecordType : quint16 {
    kBof = 0x0809,
    kEof = 0x000A,
    kCodePage = 0x0042,
    kWindow1 = 0x003D,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kFont = 0x0031,
    kXf = 0x00E0,
    kStyle = 0x0293,
    kBoundSheet = 0x0085,
    kSst = 0x00FC,
    kContinue = 0x003C,
    kDimensions = 0x0200,
    kWindow2 = 0x023E,
    kRow = 0x0208,
    kLabelSst = 0x00FD,
    kLabel = 0x0204,
    kRString = 0x00D6,
    kNumber = 0x0203,
    kRk = 0x027E,
    kMulRk = 0x00BD,
    kBlank = 0x0201,
    kMulBlank = 0x00BE,
    kBoolErr = 0x0205,
    kFormula = 0x0006,
    kString = 0x0207,
};

inline constexpr quint16 kVersion = 0x0600;
inline constexpr quint16 kGlobalsSubstream = 0x0005;
inline constexpr quint16 kSheetSubstream = 0x0010;

}  // namespace Biff8
