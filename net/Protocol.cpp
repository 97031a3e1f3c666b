/*
 * Translates between one line of network text and a TMessage, in both directions. ParseMessage
 * cuts the line at its spaces, chooses a parser by the first word, and that parser checks the
 * number of words and then each field, giving back either a message or a TParseError whose reason
 * TNetSession shows the player. FormatMessage goes the other way through TFormatter, which must
 * write exactly the spelling the parsers accept. Nothing is remembered between calls, so they may
 * come in any order.
 */
#include "net/Protocol.h"

#include "game/BoardRules.h"

#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Two digits for each of the 32 bytes; TDigest and TNonce are the same array type, so one reader
// serves both.
constexpr qsizetype DigestHexChars = 64;
// A version has at most nine digits and a game number eighteen, so that each always fits its field.
constexpr qsizetype MaxVersionDigits = 9;
constexpr qsizetype MaxGameNumberDigits = 18;

TParseError Error(const char* reason) {
    return {QString::fromLatin1(reason)};
}

// Empty pieces are kept: "SHOT  A8" with two spaces gives three words, so the parsers' word counts
// refuse doubled and trailing separators. Even an empty text gives one piece. The pieces are views
// into text and must not outlive it.
QList<QByteArrayView> Split(QByteArrayView text, char separator) {
    QList<QByteArrayView> pieces;
    qsizetype start = 0;
    for (qsizetype end = text.indexOf(separator); end >= 0; end = text.indexOf(separator, start)) {
        pieces.append(text.sliced(start, end - start));
        start = end + 1;
    }
    pieces.append(text.sliced(start));
    return pieces;
}

bool IsLowerHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Exactly 64 lowercase hex digits, as FormatMessage writes them.
std::optional<TDigest> ParseHex32(QByteArrayView text) {
    // Must come before the copy: fromHex skips characters that are not hex digits, so only a
    // checked text is sure to give exactly the 32 bytes the array holds.
    if (text.size() != DigestHexChars || !std::all_of(text.begin(), text.end(), IsLowerHexDigit))
        return std::nullopt;
    TDigest bytes{};
    const QByteArray raw = QByteArray::fromHex(text.toByteArray());
    std::copy(raw.begin(), raw.end(), bytes.begin());
    return bytes;
}

// toHex writes lowercase, the only case ParseHex32 takes.
QByteArray Hex32(const TDigest& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())).toHex();
}

// "A8" is column 0, row 0; "H1" column 7, row 7. Uppercase only.
std::optional<TCellPoint> ParseCell(QByteArrayView text) {
    if (text.size() != 2)
        return std::nullopt;
    const std::int32_t column = text[0] - 'A';
    // Rows count down from the top: '8' gives 0 and '1' gives 7. Other characters need no test of
    // their own, as they land outside the grid: '9' gives row -1, '0' row 8, and 'a' column 32.
    const std::int32_t row = GridCells - (text[1] - '0');
    if (!InGrid(column, row))
        return std::nullopt;
    return TCellPoint{column, row};
}

QByteArray CellText(std::int32_t column, std::int32_t row) {
    return QByteArray(NameOfCell(column, row).data());
}

// Ship 1 to 4 separated by ',', each its cells' names run together, each of its designed length.
std::optional<TShips> ParseFleet(QByteArrayView text) {
    const QList<QByteArrayView> ships = Split(text, ',');
    if (ships.size() != ShipCount)
        return std::nullopt;
    TShips fleet{};
    for (std::int32_t n = 1; n <= ShipCount; ++n) {
        const QByteArrayView cells = ships[n - 1];
        TShip& ship = fleet[n];
        ship.Length = ShipLengths[n];
        // Two characters a cell, so a ship of 3 needs 6, as in "A8B8C8". This also keeps the
        // slices below inside the text.
        if (cells.size() != 2 * ship.Length)
            return std::nullopt;
        // A ship of 2 fills slots 0 and 1 only; the others keep NoCell, since 0,0 would name the
        // real cell A8.
        ship.CellX.fill(NoCell);
        ship.CellY.fill(NoCell);
        for (std::int32_t i = 0; i < ship.Length; ++i) {
            const std::optional<TCellPoint> cell = ParseCell(cells.sliced(2 * i, 2));
            if (!cell)
                return std::nullopt;
            ship.CellX[i] = cell->X;
            ship.CellY[i] = cell->Y;
        }
    }
    // Centres do not travel in the line, so they are worked out here, once all cells are in place.
    ComputeShipCentres(fleet);
    return fleet;
}

QByteArray FleetText(const TShips& fleet) {
    QByteArray text;
    for (const TShip& ship : fleet) {
        // A comma goes in only after some text, so the line's fleet never starts with one.
        if (!text.isEmpty())
            text += ',';
        for (std::int32_t i = 0; i < ship.Length; ++i)
            text += CellText(ship.CellX[i], ship.CellY[i]);
    }
    return text;
}

// Decimal without a sign or a leading zero, at most maxDigits long.
std::optional<std::int64_t> ParseCount(QByteArrayView text, qsizetype maxDigits) {
    // The emptiness test guards text[0], and the length test keeps toLongLong from overflowing.
    // Refusing a leading zero also refuses "0" itself, so the smallest count is 1.
    if (text.isEmpty() || text.size() > maxDigits || text[0] == '0' ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return text.toLongLong();
}

std::optional<QString> ParseName(QByteArrayView text) {
    // Stateless makes a character cut off at the end of the text an error instead of a remainder
    // kept for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name = decoder.decode(text);
    // hasError means something only after decode's result has become a QString, which is when the
    // decoding runs. A name PrintableName would change is refused, not repaired.
    if (decoder.hasError() || name != PrintableName(name) || name.isEmpty())
        return std::nullopt;
    return name;
}

using TParsed = std::variant<TMessage, TParseError>;

TParsed ParseHello(const QList<QByteArrayView>& words, QByteArrayView line) {
    if (words.size() < 3)
        return Error("a hello needs a version and a name");
    const std::optional<std::int64_t> version = ParseCount(words[1], MaxVersionDigits);
    if (!version)
        return Error("the version is not a number");
    // The name may hold spaces, so it is taken from the line, not from words. In "TIDEWAR 2 Ann
    // Lee" it starts at 7 + 1 + 2 = 10. Three words mean two separators, so the start is never
    // past the end.
    const qsizetype nameStart = words[0].size() + words[1].size() + 2;
    const std::optional<QString> name = ParseName(line.sliced(nameStart));
    if (!name)
        return Error("the name is not up to 32 printable characters");
    // Nine digits reach 999,999,999, which fits 32 bits. Another version is still a valid hello
    // here; TNetSession compares it, to name both versions to the player.
    return THello{std::int32_t(*version), *name};
}

std::optional<TGameNumber> ParseGameNumber(QByteArrayView text) {
    return ParseCount(text, MaxGameNumberDigits);
}

TParsed ParseCommit(const QList<QByteArrayView>& words) {
    if (words.size() != 3)
        return Error("a commitment needs a game number and a digest");
    const std::optional<TGameNumber> game = ParseGameNumber(words[1]);
    if (!game)
        return Error("the game number is not a number");
    const std::optional<TDigest> digest = ParseHex32(words[2]);
    if (!digest)
        return Error("a commitment is 64 lowercase hex digits");
    return TCommit{*game, *digest};
}

TParsed ParseNewGame(const QList<QByteArrayView>& words) {
    const std::optional<TGameNumber> game = words.size() == 2 ? ParseGameNumber(words[1]) : std::nullopt;
    if (!game)
        return Error("a new game needs its game number");
    return TNewGame{*game};
}

TParsed ParseShot(const QList<QByteArrayView>& words) {
    const std::optional<TCellPoint> cell = words.size() == 2 ? ParseCell(words[1]) : std::nullopt;
    if (!cell)
        return Error("a shot names one cell from A1 to H8");
    return TShot{*cell};
}

TParsed ParseAnswer(const QList<QByteArrayView>& words) {
    if (words.size() == 2 && words[1] == "HIT")
        return TAnswer{true};
    if (words.size() == 2 && words[1] == "SPLASH")
        return TAnswer{false};
    return Error("an answer is HIT or SPLASH");
}

TParsed ParseReveal(const QList<QByteArrayView>& words) {
    if (words.size() != 3)
        return Error("a reveal needs a fleet and a nonce");
    const std::optional<TShips> fleet = ParseFleet(words[1]);
    if (!fleet)
        return Error("the fleet is not four ships of 2, 2, 3 and 3 cells");
    const std::optional<TNonce> nonce = ParseHex32(words[2]);
    if (!nonce)
        return Error("a nonce is 64 lowercase hex digits");
    return TReveal{*fleet, *nonce};
}

// The messages that are one word alone.
std::optional<TMessage> BareWord(QByteArrayView word) {
    // The count must match the entries: a spare one would hold an empty word, which a line
    // starting with a space would match.
    static const std::array<std::pair<QByteArrayView, TMessage>, 6> bareWords{{{"ACCEPT", TAccept{}},
                                                                               {"REFUSE", TRefuse{}},
                                                                               {"BUSY", TBusy{}},
                                                                               {"PING", TPing{}},
                                                                               {"PONG", TPong{}},
                                                                               {"BYE", TBye{}}}};
    for (const auto& [text, message] : bareWords)
        if (word == text)
            return message;
    return std::nullopt;
}

// Printable and on one line: no control, format or private characters, no line or paragraph breaks.
bool IsNameCharacter(char32_t c) {
    const QChar::Category category = QChar::category(c);
    // isPrint lets line and paragraph separators through, hence the two extra tests.
    return QChar::isPrint(c) && category != QChar::Separator_Line && category != QChar::Separator_Paragraph;
}

// Bytes above 127 fail whether char is signed (negative, below ' ') or unsigned (above '~').
bool IsPrintableAscii(char c) {
    return c >= ' ' && c <= '~';
}

} // namespace

// Works on whole code points, so the limit never cuts a surrogate pair in half.
QString PrintableName(const QString& name) {
    std::u32string kept;
    for (const char32_t c : name.toStdU32String())
        if (IsNameCharacter(c))
            kept += c;
    std::u32string trimmed = QString::fromStdU32String(kept).trimmed().toStdU32String();
    // Without min, resize would pad a short name with zero characters. 32 characters take at most
    // 128 bytes of UTF-8, so a hello fits its line.
    trimmed.resize(std::min(trimmed.size(), std::size_t(MaxNameChars)));
    // The cut can leave a space at the end: 31 letters, a space and more letters become 31
    // letters. Trimming again makes a second pass change nothing, which ParseName relies on.
    return QString::fromStdU32String(trimmed).trimmed();
}

std::variant<TMessage, TParseError> ParseMessage(QByteArrayView line) {
    // The newline is already gone but counts towards the limit, so 255 bytes is the longest line
    // accepted.
    if (line.size() >= MaxLineBytes)
        return Error("the line is too long");
    if (line.isEmpty())
        return Error("the line is empty");
    const QList<QByteArrayView> words = Split(line, ' ');
    const QByteArrayView word = words[0];
    // Comes before the ASCII test because a name may hold any printable UTF-8.
    if (word == "TIDEWAR")
        return ParseHello(words, line);
    if (!std::all_of(line.begin(), line.end(), IsPrintableAscii))
        return Error("the line holds a byte that is not printable ASCII");
    if (const std::optional<TMessage> bare = BareWord(word)) {
        // "PING 1" is refused here with its own reason instead of being called unknown.
        if (words.size() != 1)
            return Error("the word takes no fields");
        return *bare;
    }
    if (word == "COMMIT")
        return ParseCommit(words);
    if (word == "NEWGAME")
        return ParseNewGame(words);
    if (word == "SHOT")
        return ParseShot(words);
    if (word == "ANSWER")
        return ParseAnswer(words);
    if (word == "REVEAL")
        return ParseReveal(words);
    return Error("the word is unknown");
}

namespace {

// std::visit compiles only with an overload for each type in TMessage. ParseMessage has no such
// check, so a new message needs its branch added there by hand.
struct TFormatter {
    QByteArray operator()(const THello& m) const {
        // The name is written as given: it must have been through PrintableName, or the friend's
        // ParseName may refuse it.
        return "TIDEWAR " + QByteArray::number(m.Version) + ' ' + m.Name.toUtf8();
    }
    QByteArray operator()(const TAccept&) const { return "ACCEPT"; }
    QByteArray operator()(const TRefuse&) const { return "REFUSE"; }
    QByteArray operator()(const TBusy&) const { return "BUSY"; }
    QByteArray operator()(const TCommit& m) const {
        return "COMMIT " + QByteArray::number(m.Game) + ' ' + Hex32(m.Commitment);
    }
    QByteArray operator()(const TShot& m) const { return "SHOT " + CellText(m.Cell.X, m.Cell.Y); }
    QByteArray operator()(const TAnswer& m) const { return m.Hit ? "ANSWER HIT" : "ANSWER SPLASH"; }
    QByteArray operator()(const TReveal& m) const {
        return "REVEAL " + FleetText(m.Fleet) + ' ' + Hex32(m.Nonce);
    }
    QByteArray operator()(const TNewGame& m) const { return "NEWGAME " + QByteArray::number(m.Game); }
    QByteArray operator()(const TPing&) const { return "PING"; }
    QByteArray operator()(const TPong&) const { return "PONG"; }
    QByteArray operator()(const TBye&) const { return "BYE"; }
};

} // namespace

// The newline is added here alone; TNetSession takes it off again before ParseMessage.
QByteArray FormatMessage(const TMessage& message) {
    return std::visit(TFormatter{}, message) + '\n';
}
