// Reading a board's picture file: good pictures load, and every bad file says what is wrong with it.
#include "picturefile.h"
#include "samplefiles.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray png(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

} // namespace

class PictureFileTest : public QObject
{
    Q_OBJECT

private slots:
    void goodPictures_data();
    void goodPictures();
    void badFiles_data();
    void badFiles();
    void errorText();
};

void PictureFileTest::goodPictures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QSize>("size");
    QTest::newRow("picture A sample") << sampleJpeg() << QSize(340, 340);
    QTest::newRow("picture B sample") << readAll(QStringLiteral(TREVALO_SAMPLES "/IMMB1.JPG")) << QSize(340, 339);
    QTest::newRow("bytes after the end of image") << sampleJpeg() + QByteArray(100, 'x') << QSize(340, 340);
    QTest::newRow("a PNG under a .JPG name") << png(QSize(90, 70)) << QSize(90, 70);
}

void PictureFileTest::goodPictures()
{
    QFETCH(QByteArray, content);
    QFETCH(QSize, size);
    QVERIFY(!content.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("IMM1.JPG"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    const PictureFile picture = loadPictureFile(path);
    QCOMPARE(picture.problem, QString());
    QCOMPARE(picture.image.size(), size);
}

void PictureFileTest::badFiles_data()
{
    QTest::addColumn<QString>("kind");          // how the file is made
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    const QByteArray sample = sampleJpeg();
    QTest::newRow("missing") << "none" << QByteArray() << "il file non esiste";
    QTest::newRow("only a lower-case name") << "lowercase" << sample << "il file non esiste";
    QTest::newRow("a folder of that name") << "folder" << QByteArray() << "è una cartella, non un file";
    QTest::newRow("empty") << "file" << QByteArray() << "il file è vuoto";
    QTest::newRow("text") << "file" << QByteArray("hello, this is not a picture\n") << "il file non contiene un'immagine riconoscibile";
    QTest::newRow("cut in half") << "file" << sample.left(sample.size() / 2)
                                 << "l'immagine è incompleta: il file è troncato o danneggiato";
    QTest::newRow("headers only") << "file" << sample.left(600)
                                  << "l'immagine è incompleta: il file è troncato o danneggiato";
    QTest::newRow("JPEG signature only") << "file" << sample.left(3)
                                         << "l'immagine è incompleta: il file è troncato o danneggiato";
    QTest::newRow("30000 x 30000") << "file" << hugeJpeg() << "l'immagine è troppo grande (30000 x 30000 pixel)";
}

void PictureFileTest::badFiles()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("IMM1.JPG"));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("IMM1.JPG")));
    } else if (kind != QLatin1String("none")) {
        QFile file(kind == QLatin1String("lowercase") ? dir.filePath(QStringLiteral("imm1.jpg")) : path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    const PictureFile picture = loadPictureFile(path);
    QCOMPARE(picture.problem, problem);
    QVERIFY(picture.image.isNull());
}

void PictureFileTest::errorText()
{
    QCOMPARE(pictureErrorText(QStringLiteral("/giochi/trevalo/IMMB1.JPG"), QStringLiteral("il file non esiste")),
             QStringLiteral("Impossibile caricare l'immagine \"/giochi/trevalo/IMMB1.JPG\": il file non esiste."));
}

QTEST_MAIN(PictureFileTest)
#include "tst_picturefile.moc"
