/*
 * Leads the player through hosting or joining a game and mirrors the connection's progress.
 * Requests go to the connection, and its StateChanged signal comes back to ShowState, which sets
 * the status line, the buttons and the visible question from the reported state. Active tells
 * whether this window has an attempt of its own to end: it is set just before hosting or joining,
 * recomputed on each state, and decides whether closing cancels the connection and whether another
 * join may start. The ways to join from the panel all read the Address field, and the status texts
 * pass through Say.
 */
#include "ui/ConnectionWindow.h"

#include "net/Invitation.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Text that came from outside, the friend's name above all, is shown as it is, never as markup.
QLabel* PlainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    // Wrapping makes the label's height depend on its width, which is what FitHeight measures.
    label->setWordWrap(true);
    return label;
}

QPushButton* Button(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    // A QPushButton turns this on by itself only inside a QDialog, and this window is a plain
    // QWidget. Without it Enter would not press the button that has the focus, such as Accept once
    // a friend asks.
    button->setAutoDefault(true);
    return button;
}

// A field and the button that acts on it, side by side.
QHBoxLayout* FieldRow(QWidget* field, QWidget* button) {
    auto* row = new QHBoxLayout;
    // The stretch factor gives the field all the spare width, and the button keeps its natural
    // size.
    row->addWidget(field, 1);
    row->addWidget(button);
    return row;
}

// A panel's widgets one under another, flush with the window's own margins.
QVBoxLayout* PanelLayout(QWidget* panel) {
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// The address a friend most likely reaches: IPv4 before IPv6, loopback last.
QHostAddress InvitedAddress(const QList<QHostAddress>& addresses) {
    // The loopback address doubles as the mark for "nothing found yet", and is the result when the
    // list is empty or holds only loopback addresses.
    QHostAddress best(QHostAddress::LocalHost);
    for (const QHostAddress& address : addresses) {
        if (address.isLoopback())
            continue;
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address;
        // Only the first IPv6 address replaces the starting value, as best is no longer loopback
        // afterwards. The loop still goes on, because an IPv4 address later in the list wins:
        // loopback, IPv6, IPv6, IPv4 gives the last one, and without it the second.
        if (best.isLoopback())
            best = address;
    }
    return best;
}

bool IsOver(TConnectionState state) {
    // Tells the states in which no attempt is left to cancel. A state not listed counts as still
    // under way, so a new final state must be added here, or the window would keep offering Cancel
    // and leave the join fields disabled.
    switch (state) {
    case csIdle:
    case csRefused:
    case csBusy:
    case csLost:
    case csFriendLeft:
    case csVersionsDiffer:
    case csProtocolError:
    case csCancelled:
        return true;
    default:
        return false;
    }
}

QString StateText(TConnectionState state) {
    // These are the general sentences, without names or reasons; StateLineFor decides whether the
    // detail replaces or follows them. With no default case the compiler can warn of a state that
    // has no text.
    switch (state) {
    case csIdle:
        return QStringLiteral("Not connected.");
    case csListening:
        return QStringLiteral("Waiting for a friend...");
    case csConnecting:
        return QStringLiteral("Connecting...");
    case csAwaitingAcceptance:
        return QStringLiteral("Connected. Waiting for the host to accept you...");
    case csAsking:
        return QStringLiteral("Someone wants to play.");
    case csPlaying:
        return QStringLiteral("Playing.");
    case csRefused:
        return QStringLiteral("The host did not accept you.");
    case csBusy:
        return QStringLiteral("The host is already playing with someone else.");
    case csLost:
        return QStringLiteral("The connection was lost.");
    case csFriendLeft:
        return QStringLiteral("Your friend left.");
    case csVersionsDiffer:
        return QStringLiteral("Your game and your friend's are different versions and cannot play together.");
    case csProtocolError:
        return QStringLiteral("The connection was closed: your friend's game sent something wrong.");
    case csCancelled:
        return QStringLiteral("Cancelled.");
    }
    return {};
}

} // namespace

TConnectionWindow::TConnectionWindow(TConnection& connection, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , Connection(connection) {
    setWindowTitle(QStringLiteral("Tidewar: play a friend"));
    // Wide enough for an invitation link with an IPv6 address, and the window's title.
    setMinimumWidth(fontMetrics().averageCharWidth() * 60);
    State = PlainLabel(QString(), this);
    State->setObjectName(QStringLiteral("State"));
    State->setAccessibleName(QStringLiteral("Connection"));
    HostPanel = MakeHostPanel();
    QuestionPanel = MakeQuestionPanel();
    JoinPanel = MakeJoinPanel();
    // Made after the panels, so that the default Tab order, which follows creation, reaches it
    // last.
    CancelButton = Button(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("Cancel"));
    // The button only closes the window, so that it and the window frame's own close button share
    // one path through closeEvent.
    connect(CancelButton, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(State);
    layout->addWidget(HostPanel);
    layout->addWidget(QuestionPanel);
    layout->addWidget(JoinPanel);
    // Takes up the spare height, so that the visible panel stays at the top and the button at the
    // bottom.
    layout->addStretch();
    layout->addLayout(buttons);
    // Hidden explicitly, so that showing the window does not show the panels with it. StartHosting
    // and ChooseGame show the one they need, and ShowState shows the question.
    HostPanel->hide();
    QuestionPanel->hide();
    JoinPanel->hide();

    // Connected last, because ShowState uses the labels, buttons and panels made above, and those
    // pointers have no value before that.
    connect(&Connection, &TConnection::StateChanged, this, &TConnectionWindow::ShowState);
}

QWidget* TConnectionWindow::MakeHostPanel() {
    auto* panel = new QWidget(this);
    auto* linkLabel = PlainLabel(QStringLiteral("&Invitation link to give your friend:"), panel);
    // This text is a constant, so letting Qt detect its format exposes no text from outside to
    // being read as markup.
    linkLabel->setTextFormat(Qt::AutoText);
    Link = new QLineEdit(panel);
    Link->setObjectName(QStringLiteral("Link"));
    Link->setReadOnly(true);
    // The buddy makes the label's mnemonic, the letter after the ampersand, move the focus to the
    // link field.
    linkLabel->setBuddy(Link);
    auto* copy = Button(QStringLiteral("&Copy link"), panel);
    copy->setObjectName(QStringLiteral("CopyLink"));
    connect(copy, &QPushButton::clicked, this, &TConnectionWindow::CopyLink);
    Addresses = PlainLabel(QString(), panel);
    Addresses->setObjectName(QStringLiteral("Addresses"));
    Addresses->setAccessibleName(QStringLiteral("Addresses of this computer"));
    // A QLabel's text cannot be selected by default; this lets the host copy a single address out
    // of the list.
    Addresses->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* layout = PanelLayout(panel);
    layout->addWidget(linkLabel);
    layout->addLayout(FieldRow(Link, copy));
    layout->addWidget(Addresses);
    return panel;
}

QWidget* TConnectionWindow::MakeQuestionPanel() {
    auto* panel = new QWidget(this);
    Question = PlainLabel(QString(), panel);
    Question->setObjectName(QStringLiteral("Question"));
    AcceptButton = Button(QStringLiteral("&Accept"), panel);
    AcceptButton->setObjectName(QStringLiteral("Accept"));
    auto* refuse = Button(QStringLiteral("&Refuse"), panel);
    refuse->setObjectName(QStringLiteral("Refuse"));
    // Both answers go straight to the connection. This window changes nothing itself and follows
    // only when the next state is reported.
    connect(AcceptButton, &QPushButton::clicked, &Connection, &TConnection::AcceptFriend);
    connect(refuse, &QPushButton::clicked, &Connection, &TConnection::RefuseFriend);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(AcceptButton);
    buttons->addWidget(refuse);
    auto* layout = PanelLayout(panel);
    layout->addWidget(Question);
    layout->addLayout(buttons);
    return panel;
}

QWidget* TConnectionWindow::MakeJoinPanel() {
    auto* panel = new QWidget(this);
    auto* gamesLabel = new QLabel(QStringLiteral("&Games on the local network:"), panel);
    Games = new QListWidget(panel);
    Games->setObjectName(QStringLiteral("Games"));
    gamesLabel->setBuddy(Games);
    DiscoveryNote = PlainLabel(QString(), panel);
    DiscoveryNote->setObjectName(QStringLiteral("DiscoveryNote"));
    // Stays hidden until ShowDiscoveryUnavailable gives it a text.
    DiscoveryNote->hide();
    auto* addressLabel = new QLabel(QStringLiteral("A&ddress or invitation link:"), panel);
    Address = new QLineEdit(panel);
    Address->setObjectName(QStringLiteral("Address"));
    Address->setPlaceholderText(QStringLiteral("tidewar://192.0.2.20:47652"));
    addressLabel->setBuddy(Address);
    JoinButton = Button(QStringLiteral("&Join"), panel);
    JoinButton->setObjectName(QStringLiteral("Join"));

    connect(Games, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when no row is current. Then there is no item to read, and the address
        // field keeps what it holds.
        if (row >= 0)
            Address->setText(Games->item(row)->data(Qt::UserRole).toString());
    });
    // Activating a game, pressing Enter in the field and the Join button all end in JoinTyped, so
    // the parsing and the guard against a second attempt exist once.
    connect(Games, &QListWidget::itemActivated, this, &TConnectionWindow::JoinTyped);
    connect(Address, &QLineEdit::returnPressed, this, &TConnectionWindow::JoinTyped);
    connect(JoinButton, &QPushButton::clicked, this, &TConnectionWindow::JoinTyped);

    auto* layout = PanelLayout(panel);
    layout->addWidget(gamesLabel);
    layout->addWidget(Games);
    layout->addWidget(DiscoveryNote);
    layout->addWidget(addressLabel);
    layout->addLayout(FieldRow(Address, JoinButton));
    return panel;
}

void TConnectionWindow::StartHosting(quint16 port) {
    setWindowTitle(QStringLiteral("Tidewar: host a game"));
    HostPanel->show();
    // Set before the call, so that if Host reports a state while it is still running, the value
    // ShowState computes is not overwritten afterwards.
    Active = true;
    Connection.Host(port);
}

void TConnectionWindow::StartJoining(const QString& host, quint16 port) {
    ChooseGame();
    // The field must be filled before Join, because StateLineFor takes the address for "Connecting
    // to ..." from it.
    Address->setText(FriendAddressText(host, port));
    Active = true;
    Connection.Join(host, port);
}

void TConnectionWindow::ChooseGame() {
    setWindowTitle(QStringLiteral("Tidewar: join a game"));
    // Active is left alone here: no attempt has begun, so closing the window now cancels nothing.
    JoinPanel->show();
    Address->setFocus();
}

void TConnectionWindow::ShowGames(const QList<TFoundGame>& games) {
    // The list is rebuilt from scratch, which deletes its items, so the selection is remembered as
    // text. A game that is still in the new list becomes current again by its name; if several
    // share that name, the last one does.
    const QString chosen = Games->currentItem() ? Games->currentItem()->text() : QString();
    Games->clear();
    for (const TFoundGame& game : games) {
        auto* item = new QListWidgetItem(game.Name, Games);
        // The address must be stored before setCurrentItem below, which runs the currentRowChanged
        // handler and so copies this data into the address field.
        item->setData(Qt::UserRole, FriendAddressText(game.Address, game.Port));
        if (game.Name == chosen)
            Games->setCurrentItem(item);
    }
}

void TConnectionWindow::ShowDiscoveryUnavailable(const QString& why) {
    DiscoveryNote->setText(why);
    DiscoveryNote->show();
}

void TConnectionWindow::ShowAdvertised(const QString& name) {
    ShowAnnouncement(QStringLiteral("Listed on the local network as \"%1\".").arg(name));
}

void TConnectionWindow::ShowNotAdvertised(const QString& reason) {
    ShowAnnouncement(QStringLiteral("This game could not be announced on the local network: %1. Your friend "
                                    "can still join by the invitation link or an address below.")
                         .arg(reason));
}

// The announcement belongs to this wait; the next one is announced anew.
void TConnectionWindow::ShowAnnouncement(const QString& text) {
    // News about the listing that comes once the wait is over is dropped, so it cannot appear
    // under a later state.
    if (Shown != csListening)
        return;
    Announcement = text;
    SayState();
}

void TConnectionWindow::ShowState(TConnectionState state, const QString& detail) {
    // The state, its detail and the cleared announcement must be in place before SayState, which
    // builds the line from these members. An announcement survives a repeated csListening but no
    // other state.
    Shown = state;
    ShownDetail = detail;
    if (state != csListening)
        Announcement.clear();
    SayState();

    // Once playing, the connection is the game's: this window no longer ends it.
    Active = !IsOver(state) && state != csPlaying;
    // Either word closes the window; only while Active does closing also end the connection.
    CancelButton->setText(Active ? QStringLiteral("Cancel") : QStringLiteral("Close"));
    // The join controls are locked during an attempt and open again when it ends, so that after a
    // refusal the player can correct the address and try again.
    JoinButton->setEnabled(!Active);
    Address->setEnabled(!Active);
    Games->setEnabled(!Active);
    QuestionPanel->setVisible(state == csAsking);
    if (state == csAsking) {
        Question->setText(Connection.FriendName() + QStringLiteral(" wants to play. Accept?"));
        AcceptButton->setFocus();
        // The host may be looking at the game's window, or at another program.
        QApplication::alert(this);
    }
    if (state == csListening)
        ShowInvitation();
    if (state == csPlaying) {
        // hide() sends no close event, so closeEvent does not run here. The signal comes last,
        // when the window has finished its own changes.
        hide();
        emit ReadyToPlay();
    }
}

// The connection's detail says it all where it names the friend or the address; where it gives a
// reason, it goes under the state's own line. The friend's name is asked for apart.
QString TConnectionWindow::StateLineFor(TConnectionState state, const QString& detail) const {
    switch (state) {
    case csListening:
    case csConnecting:
    case csAwaitingAcceptance:
    case csRefused:
    case csBusy:
    case csCancelled:
        // In these states a detail is a whole sentence of its own and replaces the general one.
        if (!detail.isEmpty())
            return detail;
        // Without a detail, the address as typed or picked stands in; an empty field leaves the
        // plain "Connecting...".
        if (state == csConnecting && !Address->text().isEmpty())
            return QStringLiteral("Connecting to ") + Address->text() + QStringLiteral("...");
        return StateText(state);
    case csAsking:
        return StateText(state);
    case csPlaying:
        return QStringLiteral("Playing with ") + Connection.FriendName() + QLatin1Char('.');
    default:
        // Covers the idle state and the endings that may carry a reason: csLost with the detail
        // "timed out" gives "The connection was lost." and "timed out" on the next line.
        return detail.isEmpty() ? StateText(state) : StateText(state) + QLatin1Char('\n') + detail;
    }
}

void TConnectionWindow::SayState() {
    // The finished line is kept, because CopyLink adds its own note to it. Passing messages go to
    // Say directly and leave it unchanged.
    StateLine = StateLineFor(Shown, ShownDetail);
    if (!Announcement.isEmpty())
        StateLine += QLatin1Char('\n') + Announcement;
    Say(StateLine);
}

// A screen reader says each new state, as a player watching the window reads it.
void TConnectionWindow::Say(const QString& text) {
    State->setText(text);
    QAccessibleEvent changed(State, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    // Comes after setText, as the height needed depends on the new text.
    FitHeight();
}

// Wrapped lines need a taller window once the text grows; a window the player made larger stays so.
void TConnectionWindow::FitHeight() {
    // Measured at the present width, so only the height grows: at a height of 200, a need of 230
    // resizes to 230, and a need of 180 changes nothing. Without a height that depends on the
    // width the result is -1, which changes nothing either.
    const int needed = heightForWidth(width());
    if (needed > height())
        resize(width(), needed);
}

void TConnectionWindow::ShowInvitation() {
    const QList<QHostAddress> addresses = Connection.LocalAddresses();
    const quint16 port = Connection.ListeningPort();
    // The link carries a single address, the best guess, while the list below it gives them all in
    // case the friend cannot reach that one. Both use the port the connection reports.
    Link->setText(InvitationLink(InvitedAddress(addresses).toString(), port));
    QStringList lines{QStringLiteral("Addresses of this computer, on port %1:").arg(port)};
    for (const QHostAddress& address : addresses)
        lines << address.toString();
    Addresses->setText(lines.join(QLatin1Char('\n')));
}

void TConnectionWindow::JoinTyped() {
    // Keeps a second Enter or double click from starting another join while one is under way.
    if (Active)
        return;
    // Pasted text often brings spaces or a line break along, which trimmed() removes.
    const std::optional<TFriendAddress> target = ParseFriendAddress(Address->text().trimmed());
    if (!target) {
        // Nothing has been started, so Active stays false, and the focus goes back to the field
        // for another try.
        Say(QStringLiteral("That is not an address or an invitation link. Type one such as "
                           "192.0.2.20, [fe80::1]:47652 or tidewar://192.0.2.20:47652."));
        Address->setFocus();
        return;
    }
    Active = true;
    Connection.Join(target->Host, target->Port);
}

void TConnectionWindow::CopyLink() {
    QApplication::clipboard()->setText(Link->text());
    // Built from the kept line rather than from the label's text, so that copying twice does not
    // show the note twice.
    Say(StateLine + QStringLiteral("\nThe invitation link is copied."));
}

// Closing the window, or Cancel, ends whatever connection is under way; a game in play is the main
// window's.
void TConnectionWindow::closeEvent(QCloseEvent* event) {
    if (Active)
        Connection.Cancel();
    // Cleared whatever state Cancel reports, so that closing again does not cancel again.
    Active = false;
    event->accept();
}
