// Reading .xls workbooks through libfreexl: every sheet, every cell, as text or number.
#include "results/Workbook.h"

#include <QFile>

#include <freexl.h>

namespace {

constexpr int kSignificantDigits = 15;

QString ReasonOf(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND: return QStringLiteral("the file cannot be opened");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE: return QStringLiteral("the file is not a workbook");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return QStringLiteral("the file holds no workbook");
    case FREEXL_INSUFFICIENT_MEMORY: return QStringLiteral("not enough memory");
    case FREEXL_CRAFTED_FILE: return QStringLiteral("the workbook is damaged");
    default: return QStringLiteral("the workbook is damaged or of an unknown kind (%1)").arg(code);
    }
}

// Closes the handle on every way out.
class FreexlHandle {
public:
    ~FreexlHandle()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    const void** out() { return &m_handle; }
    const void* get() const { return m_handle; }

private:
    const void* m_handle = nullptr;
};

WorkbookCell CellOf(const FreeXL_CellValue& value)
{
    WorkbookCell cell;
    switch (value.type) {
    case FREEXL_CELL_INT:
        cell.number = value.value.int_value;
        cell.text = QString::number(value.value.int_value);
        break;
    case FREEXL_CELL_DOUBLE:
        cell.number = value.value.double_value;
        cell.text = QString::number(value.value.double_value, 'g', kSignificantDigits);
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        cell.text = QString::fromUtf8(value.value.text_value);
        break;
    default:
        break;
    }
    return cell;
}

bool ReadSheetCells(const void* handle, WorkbookSheet& sheet, QString* error)
{
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
        *error = QStringLiteral("Error reading the size of sheet %1").arg(sheet.name);
        return false;
    }
    for (unsigned int r = 0; r < rows; ++r) {
        WorkbookRow row;
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK) {
                *error = QStringLiteral("Error reading row %1 of sheet %2").arg(r + 1).arg(sheet.name);
                return false;
            }
            row.append(CellOf(value));
        }
        while (!row.isEmpty() && row.last().isEmpty())
            row.removeLast();
        sheet.rows.append(row);
    }
    while (!sheet.rows.isEmpty() && sheet.rows.last().isEmpty())
        sheet.rows.removeLast();
    return true;
}

bool ReadSheets(const void* handle, Workbook& book, QString* error)
{
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        count = 0;
    for (unsigned int i = 0; i < count; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name) != FREEXL_OK
            || freexl_select_active_worksheet(handle, static_cast<unsigned short>(i)) != FREEXL_OK) {
            *error = QStringLiteral("Error reading sheet %1").arg(i + 1);
            return false;
        }
        WorkbookSheet sheet{QString::fromUtf8(name ? name : ""), {}};
        if (!ReadSheetCells(handle, sheet, error))
            return false;
        book.sheets.append(sheet);
    }
    return true;
}

}  // namespace

std::optional<Workbook> ReadWorkbookFile(const QString& path, QString* error)
{
    QString ignored;
    QString& why = error ? *error : ignored;
    FreexlHandle handle;
    const int rc = freexl_open(QFile::encodeName(path).constData(), handle.out());
    if (rc != FREEXL_OK) {
        why = QStringLiteral("Cannot read %1: %2").arg(path, ReasonOf(rc));
        return std::nullopt;
    }
    unsigned int password = 0;
    if (freexl_get_info(handle.get(), FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK
        && password == FREEXL_BIFF_OBFUSCATED) {
        why = QStringLiteral("Cannot read %1: the workbook is password protected").arg(path);
        return std::nullopt;
    }
    Workbook book;
    if (!ReadSheets(handle.get(), book, &why))
        return std::nullopt;
    return book;
}
