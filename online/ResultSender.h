#pragma once

namespace brikkon {

class HttpClient;
class PlayerMessages;
class TWinnerNameDlg;

// Sends the name dialog's result to the world highscores, inside its OK
// click. A country typed in the dialog is stored (trimmed) before anything
// goes out, so it is kept even when sending fails. Then the server hands
// out its value p, and the encoded result goes out with it. When the server
// plays replays and took the result, the game's replay follows with the
// same p. Neither reply is shown: when the first request fails the player is
// told once, "Can't connect to server!", and nothing is sent. The requests
// wait in the dialog, which can be closed meanwhile: then nothing more goes.
void SendResult(TWinnerNameDlg& dialog, HttpClient& http, PlayerMessages& boxes);

} // namespace brikkon
