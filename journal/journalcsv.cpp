#include "journal/journalcsv.h"

#include <QStringList>

namespace {

// A field quoted when it holds a separator, a quote or a line break.
QString csvField(const QString &value)
{
    if (!value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\n'))
        && !value.contains(QLatin1Char('\r')))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Lines of fields already in their CSV form, after the byte order mark.
QByteArray csv(const std::vector<QStringList> &lines)
{
    QByteArray out("\xEF\xBB\xBF");
    for (const QStringList &l : lines)
        out += l.join(QLatin1Char(';')).toUtf8() + "\r\n";
    return out;
}

QStringList csvFields(const QStringList &values)
{
    QStringList fields;
    for (const QString &v : values)
        fields << csvField(v);
    return fields;
}

} // namespace

QByteArray printedTicketsCsv(const std::vector<TicketRow> &rows)
{
    std::vector<QStringList> lines{{QStringLiteral("Nummer"), QStringLiteral("Code"), QStringLiteral("Sitzplatz"),
                                    QStringLiteral("Druck"), QStringLiteral("Status")}};
    lines.reserve(rows.size() + 1);
    for (const TicketRow &r : rows) {
        QStringList fields = csvFields({QString::number(r.number), QString(), r.seat, QString::number(r.run), r.status});
        // The code as a text formula, unquoted: as a plain field a spreadsheet
        // would turn its 32 digits into a rounded number.
        fields[1] = QStringLiteral("=\"%1\"").arg(QString::fromLatin1(r.code));
        lines.push_back(fields);
    }
    return csv(lines);
}

QByteArray doorLogCsv(const std::vector<DoorLogEntry> &newestFirst)
{
    std::vector<QStringList> lines{{QStringLiteral("Zeit"), QStringLiteral("Nummer"), QStringLiteral("Ergebnis")}};
    for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it)
        lines.push_back(csvFields({it->when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
                                   it->run == 0 ? QString() : QString::number(it->number), it->result}));
    return csv(lines);
}
