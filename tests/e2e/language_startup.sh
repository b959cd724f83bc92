#!/usr/bin/env bash
# With the setting LanguageFile naming one of the files in "Lang" beside the
# program, the start-up translates the window: the Game menu comes up in
# Russian. Closing the window keeps the setting as it was. Without settings
# the locale chooses (below).

source "$(dirname "$0")/support/session.sh"
settings=$XDG_CONFIG_HOME/brikkon/settings.reg
mkdir -p "$(dirname "$settings")"
printf '[Software\\Quillmark Ltd.\\Brikkon\\4.0]\n"LanguageFile"="russkij.lng"\n' >"$settings"

start_speaking '&Игра'
quit_by_key
[[ $exit_status -eq 0 ]] || { echo "exit status $exit_status"; exit 1; }
grep -qx '"LanguageFile"="russkij.lng"' "$settings" || { echo "setting lost:"; cat "$settings"; exit 1; }

# A first start (no settings yet) speaks the language of the locale, marks
# it in the Language menu and stores it as a choice from the menu would;
# the next start keeps it whatever the locale says then.
rm -f "$settings"
export LANG=de_DE.UTF-8
start_speaking '&Spiel'
grep -qx 'language Deutsch' "$log" || { echo "the menu does not mark German:"; cat "$log"; exit 1; }
quit_by_key
grep -qx '"LanguageFile"="deutsch.lng"' "$settings" || { echo "the first start's choice not stored:"; cat "$settings"; exit 1; }

export LANG=fr_FR.UTF-8
start_speaking '&Spiel'
quit_by_key
echo "a first start under de_DE chose German and a later one kept it"
