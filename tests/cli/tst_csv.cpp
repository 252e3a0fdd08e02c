// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/csv.h"

#include <QBuffer>
#include <QtTest>

// The RFC 4180 reader and writer of batch mode.
class TestCsv : public QObject
{
    Q_OBJECT

    using Records = QList<QStringList>;

    // Records of every status are kept, including unterminated and over-long ones, so the two
    // lists run in step and index i means the same record in both. max is passed on as the
    // reader's limit, 1 MiB unless a test sets a smaller one.
    static Records readAll(const QByteArray &input, QList<int> *statuses = nullptr, qint64 max = 1 << 20)
    {
        QBuffer buffer;
        buffer.setData(input);
        buffer.open(QIODevice::ReadOnly);
        csv::Reader reader(&buffer, max);
        Records records;
        QStringList fields;
        for (csv::Reader::Status status = reader.next(&fields); status != csv::Reader::End;
             status = reader.next(&fields)) {
            records << fields;
            if (statuses)
                *statuses << status;
        }
        return records;
    }

private slots:
    void reads_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<Records>("records");
        QTest::newRow("LF") << QByteArray("a,b\n1,2\n") << Records{{"a", "b"}, {"1", "2"}};
        QTest::newRow("CRLF, no final break") << QByteArray("a,b\r\n1,2") << Records{{"a", "b"}, {"1", "2"}};
        QTest::newRow("lone CR") << QByteArray("a\r1\r") << Records{{"a"}, {"1"}};
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFName\n") << Records{{"Name"}};
        QTest::newRow("empty cells") << QByteArray(",x,\n") << Records{{"", "x", ""}};
        QTest::newRow("empty lines skipped") << QByteArray("\n\na\r\n\r\nb\n\n") << Records{{"a"}, {"b"}};
        QTest::newRow("quoted comma and break") << QByteArray("\"x,y\",\"1\r\n2\"\n")
                                                << Records{{"x,y", "1\r\n2"}};
        // The outer quotes go and each inner pair becomes one quote, so the three at the end are
        // one pair plus the closing quote.
        QTest::newRow("doubled quote") << QByteArray("\"Chest CT \"\"Std\"\"\"\n") << Records{{"Chest CT \"Std\""}};
        QTest::newRow("quote inside unquoted") << QByteArray("a\"b,c\n") << Records{{"a\"b", "c"}};
        QTest::newRow("text after closing quote") << QByteArray("\"a\"b,c\n") << Records{{"ab", "c"}};
        QTest::newRow("UTF-8") << QByteArray("α/β,Ü\n") << Records{{QString::fromUtf8("α/β"), QString::fromUtf8("Ü")}};
        QTest::newRow("nothing") << QByteArray() << Records{};
    }
    void reads()
    {
        QFETCH(QByteArray, input);
        QFETCH(Records, records);
        QCOMPARE(readAll(input), records);
    }

    // Broken input ends in a status, never in a hang or an unbounded record.
    void brokenInput()
    {
        QList<int> statuses;
        // The unclosed quote's record is reported alone; the next line is read again.
        QCOMPARE(readAll("a\n\"open,1\n2\n", &statuses), (Records{{"a"}, {}, {"2"}}));
        QCOMPARE(statuses, (QList<int>{csv::Reader::Record, csv::Reader::Unterminated, csv::Reader::Record}));

        statuses.clear();
        const QByteArray longLine = QByteArray(100, 'x') + "\nok\n\"" + QByteArray(100, 'y') + "\nlast\n";
        const Records records = readAll(longLine, &statuses, 50);
        QCOMPARE(statuses, (QList<int>{csv::Reader::TooLong, csv::Reader::Record, csv::Reader::TooLong,
                                       csv::Reader::Record}));
        QCOMPARE(records.at(1), QStringList{"ok"});
        QCOMPARE(records.at(3), QStringList{"last"});

        QByteArray binary;
        for (int i = 0; i < 4096; ++i)
            binary += char(i * 37 % 256);
        readAll(binary); // any records; it returns
    }

    // One rule at any size: a quote that never closes costs its own record and
    // nothing else. Every later line comes back as its own record, on its own
    // line number, whether the input after the quote is under or over the limit
    // (the limit scaled down to 64 bytes here, and the real 1 MiB once).
    void unclosedQuoteLosesOnlyItsRecord_data()
    {
        QTest::addColumn<int>("linesAfter");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QByteArray>("lineBreak");
        QTest::newRow("under the limit") << 5 << qint64(64) << QByteArray("\n");
        QTest::newRow("over the limit") << 40 << qint64(64) << QByteArray("\n");
        QTest::newRow("over the limit, CRLF") << 40 << qint64(64) << QByteArray("\r\n");
        QTest::newRow("over 1 MiB") << 200000 << qint64(1 << 20) << QByteArray("\n");
    }
    void unclosedQuoteLosesOnlyItsRecord()
    {
        QFETCH(int, linesAfter);
        QFETCH(qint64, limit);
        QFETCH(QByteArray, lineBreak);
        QByteArray input = "h1,h2" + lineBreak + "1,a" + lineBreak + "2,\"open" + lineBreak;
        for (int i = 0; i < linesAfter; ++i)
            input += QByteArray::number(i + 3) + ",x" + lineBreak;
        QBuffer buffer(&input);
        buffer.open(QIODevice::ReadOnly);
        csv::Reader reader(&buffer, limit);
        QStringList fields;
        QCOMPARE(reader.next(&fields), csv::Reader::Record);
        QCOMPARE(reader.next(&fields), csv::Reader::Record);
        QCOMPARE(fields, (QStringList{"1", "a"}));
        QCOMPARE(reader.next(&fields), csv::Reader::Unterminated);
        QCOMPARE(reader.line(), 3);
        QVERIFY(fields.isEmpty());
        for (int i = 0; i < linesAfter; ++i) {
            QCOMPARE(reader.next(&fields), csv::Reader::Record);
            QCOMPARE(reader.line(), i + 4);
            if (fields != QStringList{QString::number(i + 3), QStringLiteral("x")})
                QFAIL(qPrintable(QStringLiteral("line %1 read as %2").arg(i + 4).arg(fields.join(QLatin1Char('|')))));
        }
        QCOMPARE(reader.next(&fields), csv::Reader::End);
        QCOMPARE(reader.position(), qint64(input.size()));
    }

    // A quoted cell that really holds a line break is still one record, and the
    // line numbers after it stay right.
    void quotedLineBreaksKeepTheLineCount()
    {
        QByteArray input = "a,\"two\nlines\"\nb,c\n";
        QBuffer buffer(&input);
        buffer.open(QIODevice::ReadOnly);
        csv::Reader reader(&buffer);
        QStringList fields;
        QCOMPARE(reader.next(&fields), csv::Reader::Record);
        QCOMPARE(fields, (QStringList{"a", "two\nlines"}));
        QCOMPARE(reader.line(), 1);
        QCOMPARE(reader.lastLine(), 2);
        QCOMPARE(reader.next(&fields), csv::Reader::Record);
        QCOMPARE(reader.line(), 3);
    }

    void writesAndReadsBack()
    {
        const QStringList fields{"plain", "a,b", "say \"x\"", "two\nlines", "", "cr\r"};
        // A comma, a quote, a line feed or a carriage return each cause quoting; plain and empty
        // fields are written bare.
        QCOMPARE(csv::record(fields), QByteArray("plain,\"a,b\",\"say \"\"x\"\"\",\"two\nlines\",,\"cr\r\"\n"));
        // Two records in a row also show that the reader picks up correctly after a quoted last
        // field.
        QCOMPARE(readAll(csv::record(fields) + csv::record(fields)), (Records{fields, fields}));
    }
};

QTEST_GUILESS_MAIN(TestCsv)
#include "tst_csv.moc"
