// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <memory>
#include <vector>

class Beir;
class CatalogueProxy;
class PageModel;
class QQuickView;
class SortFilterProxyModel;

namespace qm {

// The application's identity, icon, pixmap attribute, font and Qt Quick's
// renderer. Call right after the application object is created.
void configureApplication();

// The two search proxies as start-up configures them (pattern, source, role,
// case); the tests set theirs up through the same functions.
// _beirDoseChildProxy: the BEIR reference doses by category, none until the page picks one.
void setUpDoseProxy(SortFilterProxyModel &proxy, Beir &beir);
// _pageProxy: the catalogue, no row until the window searches (CatalogueProxy::search).
void setUpCatalogueProxy(CatalogueProxy &proxy, PageModel &catalogue);

// Makes the models' enumerations known to the documents under the module
// "Quillometry 1.0" (for example Lql.ONE_THIRD, Enum.MALE), so pages write names,
// not numbers. Idempotent; start-up and the document tests call it.
void registerQmlTypes();

class Session;

// Published as _calculatorReset: the overflow menu's "Reset calculator" asks it
// for a fresh object of the open calculator (Session::resetCalculator).
class CalculatorReset : public QObject
{
    Q_OBJECT

public:
    explicit CalculatorReset(Session &session) : m_session(session) {}

    // The calculator whose viewer path (its catalogue row's "viewer") is given:
    // returns whether one was replaced.
    Q_INVOKABLE bool reset(const QString &viewer);

private:
    Session &m_session;
};

// The window and every published object, created in start-up order and
// destroyed in the reverse order. The program and the window tests share it.
class Session
{
public:
    // Creates the window, the published objects, and loads the main document.
    Session();
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    QQuickView *view() const { return m_view; }

    // Gives the calculator whose viewer path is `viewer` a fresh object, built
    // as start-up builds it, published under its context name in place of the
    // old one (which goes on the next turn of the event loop: documents being
    // replaced may still read it). Every binding to the name moves to the fresh
    // object; the window reloads the calculator's documents for what they set up
    // once. The object keeps its place in the release order.
    bool resetCalculator(const QString &viewer);

private:
    template <typename T>
    T *add(std::unique_ptr<T> object)
    {
        T *raw = object.get();
        m_objects.push_back(std::move(object));
        return raw;
    }

    std::vector<std::unique_ptr<QObject>> m_objects;
    QQuickView *m_view = nullptr;
    SortFilterProxyModel *m_doseProxy = nullptr;
};

} // namespace qm
