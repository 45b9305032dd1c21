#pragma once

// The sample kitchen saved as a plan, and the plan tool run on it, for the tests of the exports.

#include "app/headless.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

namespace duxo::exports::test {

// The QGuiApplication of a test program, made on first use.
void ensureApplication();

// A planner without a window started in German on a copy of the sample catalogue of the working
// folder, with the sample kitchen placed and saved as KUECHE.HMZ / KUECHE.POS in a folder of its own.
struct SamplePlan {
    SamplePlan();

    QTemporaryDir folder;
    QStringList messages;
    app::HeadlessPlanner planner{[this](const QString& message) { messages << message; }};
    QString file;
    int articles = 0;
};

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// duxo-plan with the arguments; `environment` replaces the inherited one when not empty.
ToolRun duxoPlan(const QStringList& arguments, const QStringList& environment = {});

// The text of a PDF file (pdftotext, pages separated by form feeds).
QString pdfText(const QString& file);

// The bytes of a file; empty when it cannot be read.
QByteArray fileBytes(const QString& path);

} // namespace duxo::exports::test
