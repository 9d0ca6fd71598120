#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// BIFF8 records and texts as the workbook writer needs them.

// One record: type, length, data (data longer than a record holds goes on in CONTINUE
// records).
QByteArray BiffRecord(quint16 type, const QByteArray& data);

// A text with a one-byte length (sheet and font names).
QByteArray ShortUnicodeString(const QString& text);

// The shared string table: every text cell refers to its text by index.
class SharedStrings {
public:
    quint32 indexOf(const QString& text);  // counts one more use

    // The SST record with its CONTINUE records and the EXTSST index that follows it;
    // streamOffset is the position in the workbook stream where they begin.
    QByteArray records(quint32 streamOffset) const;

private:
    QHash<QString, quint32> m_index;
    QStringList m_texts;
    quint32 m_uses = 0;
};
