/*
 * Feeds byte strings to csv::Reader through a memory buffer and compares the records, and for
 * broken input the statuses, with what is expected; the last test sends the output of
 * csv::record() back through the reader. All reading goes through readAll(), which calls next()
 * until it reports End.
 */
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
        // The quote is never closed, so the comma and both line breaks belong to the field, and
        // the rest of the input comes back as one last record.
        QCOMPARE(readAll("a\n\"open,1\n2\n", &statuses), (Records{{"a"}, {"open,1\n2\n"}}));
        QCOMPARE(statuses, (QList<int>{csv::Reader::Record, csv::Reader::Unterminated}));

        statuses.clear();
        // With a limit of 50, both 100-character lines are too long. The second also opens a quote
        // that never closes, yet reading must resume at the next line, so "ok" and "last" still
        // arrive as ordinary records.
        const QByteArray longLine = QByteArray(100, 'x') + "\nok\n\"" + QByteArray(100, 'y') + "\nlast\n";
        const Records records = readAll(longLine, &statuses, 50);
        QCOMPARE(statuses, (QList<int>{csv::Reader::TooLong, csv::Reader::Record, csv::Reader::TooLong,
                                       csv::Reader::Record}));
        QCOMPARE(records.at(1), QStringList{"ok"});
        QCOMPARE(records.at(3), QStringList{"last"});

        QByteArray binary;
        // 37 has no factor in common with 256, so the values run through every byte, 16 times over
        // in 4096 steps.
        for (int i = 0; i < 4096; ++i)
            binary += char(i * 37 % 256);
        readAll(binary); // any records; it returns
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
