// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtdecoder.h"

#include <QImageReader>
#include <QIODevice>
#include <QLoggingCategory>

namespace {

// Some of Qt's readers fill in whatever a cut file lacks and report success (BMP does). Every
// decoder asks for exactly the bytes its format says come next, so a read that comes back short
// is the decoder being told the file ended before the picture did.
class ShortReadWatch : public QIODevice
{
public:
    explicit ShortReadWatch(QIODevice &file) : m_file(file)
    {
        // Unbuffered, so each read the decoder makes reaches readData as it was asked.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_file.size(); }
    bool seek(qint64 pos) override { return QIODevice::seek(pos) && m_file.seek(pos); }

    void arm() { m_armed = true; }
    bool ranShort() const { return m_ranShort; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 got = m_file.read(data, maxSize);
        if (m_armed && got < maxSize)
            m_ranShort = true;
        return got;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice &m_file;
    bool m_armed = false;
    bool m_ranShort = false;
};

// Qt's readers pass their decoders' complaints (libpng's checksum errors among them) to the log and
// carry on; while a picture is read, such a message is taken as the decoder's report of damage.
// The image readers' log category is switched on for that time, whatever the logging rules say.
class DecoderReports
{
public:
    DecoderReports()
    {
        s_seen = false;
        s_previousHandler = qInstallMessageHandler(&DecoderReports::handle);
        s_previousFilter = QLoggingCategory::installFilter(&DecoderReports::filter);
    }
    ~DecoderReports()
    {
        QLoggingCategory::installFilter(s_previousFilter);
        qInstallMessageHandler(s_previousHandler);
    }
    DecoderReports(const DecoderReports &) = delete;
    DecoderReports &operator=(const DecoderReports &) = delete;
    bool seen() const { return s_seen; }

private:
    static bool isImageIo(const char *category) { return category && qstrcmp(category, "qt.gui.imageio") == 0; }

    static void filter(QLoggingCategory *category)
    {
        if (s_previousFilter)
            s_previousFilter(category);
        if (isImageIo(category->categoryName())) {
            category->setEnabled(QtInfoMsg, true);
            category->setEnabled(QtWarningMsg, true);
        }
    }

    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if ((type == QtWarningMsg || type == QtInfoMsg) && isImageIo(context.category)) {
            s_seen = true;
            return;
        }
        if (s_previousHandler)
            s_previousHandler(type, context, message);
    }

    static inline QtMessageHandler s_previousHandler = nullptr;
    static inline QLoggingCategory::CategoryFilter s_previousFilter = nullptr;
    static inline bool s_seen = false;
};

} // namespace

DecodedPicture decodeWithQt(QIODevice &file, QSize shownSize)
{
    DecodedPicture result;
    ShortReadWatch device(file);
    const DecoderReports reports;
    // Enough for the largest allowed picture at four bytes a pixel, and no more.
    QImageReader::setAllocationLimit(int(kPictureMaxPixels * 4 / (1024 * 1024)) + 1);
    QImageReader reader(&device);
    if (reader.format().isEmpty()) {
        result.problem = DecodeProblem::NotAPicture;
        return result;
    }
    result.size = reader.size();
    if (!result.size.isValid()) {
        result.problem = DecodeProblem::Damaged;
        return result;
    }
    if (tooManyPixels(result.size.width(), result.size.height())) {
        result.problem = DecodeProblem::TooLarge;
        return result;
    }
    device.arm();
    const QImage image = reader.read();
    if (device.ranShort()) {
        result.problem = DecodeProblem::Truncated;
        return result;
    }
    if (image.isNull()) {
        result.problem = reader.error() == QImageReader::InvalidDataError ? DecodeProblem::Damaged
                                                                          : DecodeProblem::Truncated;
        return result;
    }
    if (reports.seen() || image.size() != result.size) {
        result.problem = DecodeProblem::Damaged;
        return result;
    }
    result.shown = image.copy(0, 0, std::min(image.width(), shownSize.width()), std::min(image.height(), shownSize.height()));
    return result;
}
