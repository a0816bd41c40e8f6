#pragma once

#include "CurrentUser.h"
#include "Globals.h"
#include "JobsWindows.h"
#include "MessageRecorder.h"
#include "ScheduleShop.h"
#include "ScheduleWindows.h"
#include "TestProgramFolder.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QMessageBox>
#include <QString>

#include <memory>

// What the tests of the schedule's windows stand on: the small schedule shop in a fresh program
// folder under the built-in user, in US dates and dollars, with the messages recorded; after each
// test every window is closed (a close question answered No) and all of it taken down.
class ScheduleWindowsTest {
protected:
    static void registerWindows() {
        RegisterJobsWindows(WindowCatalogue::instance());
        RegisterScheduleWindows(WindowCatalogue::instance());
    }

    // Empty when the shop stands; otherwise why not.
    QString setUpShop() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_folder = std::make_unique<TestProgramFolder>();
        if (!m_folder->isValid())
            return m_folder->error();
        SetCurrentUser(m_folder->builtInUserId(), 0, 0);
        CurrencySymbol = QStringLiteral("$");
        m_shop = std::make_unique<ScheduleShop>(*m_folder);
        m_messages = std::make_unique<MessageRecorder>();
        return {};
    }

    void tearDownShop() {
        {
            MessageRecorder recorder;
            recorder.answer(QMessageBox::No);
            recorder.answer(QMessageBox::No);
            WindowRegistry::instance().closeAll();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_messages.reset();
        ClearCurrentUser();
        m_shop.reset();
        m_folder.reset();
        QLocale::setDefault(m_locale);
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScheduleShop> m_shop;
    std::unique_ptr<MessageRecorder> m_messages;

private:
    const QLocale m_locale;
};
