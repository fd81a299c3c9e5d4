/*
 * Constant string tables for the interface, tied together by position alone: the LANGUAGE_ value
 * of a language is its index in both name tables and its column in each row of textBible. Index 3,
 * for instance, gives "Deutsch", "GERMAN" and, in the first row, "Startprogramm". The compiler
 * rejects a row with too many cells but fills a short one with empty strings, so a forgotten
 * translation shifts the later languages by one column without any error. The tables are wxString
 * objects built during static initialisation, so static initialisers in other source files must
 * not rely on them.
 */
#include "settings/texts.h"

// Each language under its own name, in the order of the LANGUAGE_ values. The wide literals keep
// accented and East Asian characters out of wxString's conversion from narrow strings, which
// depends on the current locale. A constant at namespace scope is normally private to its source
// file; the extern declaration in the included header is what lets other files link to this one. A
// new language needs its enum value before LANGUAGE_COUNT and an entry at the same position here,
// in prefsLangTable, in each row of textBible and in the code list of LanguageOfLocale, where a
// static_assert catches a wrong count.
const wxString langTable[LANGUAGE_COUNT] = {
    L"English", L"中文", L"Français", L"Deutsch", L"Italiano", L"日本語", L"한국어", L"Español", L"Português",
};

// The codes that stand for the languages in the "language" element of prefs.xml. LanguageOfCode
// walks this table from the start and returns the index of the first exact match, case included:
// "GERMAN" gives 3, while "German" matches nothing and gives 0, English. Changing a spelling
// therefore makes files that hold the old one read as English, and swapping two entries makes them
// read as the other language. Entries must be distinct, since a repeated code could only yield the
// earlier index, and none may be left empty, or an empty element would match it. Plain narrow
// literals are enough because the codes are ASCII.
const wxString prefsLangTable[LANGUAGE_COUNT] = {
    "ENGLISH", "TCHINESE", "FRENCH", "GERMAN", "ITALIAN", "JAPANESE", "KOREAN", "SPANISH", "PORTUGUESE",
};

// The two failure texts are wxString::Format patterns: the file, then the
// system's reason.
const wxString textBible[TEXT_ROW_COUNT][LANGUAGE_COUNT] = {
    // TEXT_LAUNCHER
    {
        L"Launcher",
        L"發射器",
        L"Lanceur",
        L"Startprogramm",
        L"Utilità di avvio",
        L"ランチャー",
        L"론쳐",
        L"Iniciador",
        L"Iniciador",
    },
    // TEXT_LANGUAGE
    {
        L"Language",
        L"語言",
        L"Langue",
        L"Sprache",
        L"Lingua",
        L"言語",
        L"언어",
        L"Idioma",
        L"Idioma",
    },
    // TEXT_LAUNCH
    {
        L"Launch",
        L"啟動",
        L"Lancer",
        L"Start",
        L"Lancia",
        L"起動",
        L"실행",
        L"Iniciar",
        L"Iniciar",
    },
    // TEXT_RESOLUTION
    {
        L"Resolution",
        L"解析度",
        L"Résolution",
        L"Auflösung",
        L"Risoluzione",
        L"解像度",
        L"화면 크기",
        L"Resolución",
        L"Resolução",
    },
    // TEXT_FULLSCREEN
    {
        L"Fullscreen",
        L"全螢幕",
        L"Plein écran",
        L"Vollbild",
        L"A tutto schermo",
        L"フルスクリーン",
        L"전체 화면",
        L"Pantalla completa",
        L"Ecrã Completo",
    },
    // TEXT_VSYNC
    {
        L"VSync",
        L"垂直同步（VSync)",
        L"VSync",
        L"VSync",
        L"VSync",
        L"垂直同期",
        L"VSync",
        L"VSync",
        L"VSync",
    },
    // TEXT_CANCEL
    {
        L"Cancel",
        L"取消",
        L"Annuler",
        L"Abbrechen",
        L"Cancella",
        L"キャンセル",
        L"취소",
        L"Cancelar",
        L"Cancelar",
    },
    // TEXT_OPTIONAL_PARAMETERS
    {
        L"Optional Parameters",
        L"可選參數",
        L"Paramètres supplémentaires",
        L"Optionale Parameter",
        L"Parametri opzionali",
        L"オプションパラメータ",
        L"선택적 패러미터",
        L"Parámetros opcionales",
        L"Parâmetros Opcionais",
    },
    // TEXT_GAMEPAD
    {
        L"Gamepad",
        L"遊戲手把",
        L"Manette",
        L"Gamepad",
        L"Controller",
        L"ゲームパッド",
        L"게임패드",
        L"Teclado",
        L"Comando de Jogo",
    },
    // TEXT_POST_PROCESS
    {
        L"Post Process",
        L"後期處理",
        L"Traitement ultérieur",
        L"Nachbearbeitung",
        L"Post-process",
        L"後処理",
        L"포스트 프로세스",
        L"Post-procesamiento",
        L"Pós-processamento",
    },
    // TEXT_GAMEPAD_HELP
    {
        L"Click button icons to assign gamepad buttons.\nButton icon will remain red until it has been assigned.",
        L"按一下按鈕圖示以指定遊戲手把按鈕。\n按鈕圖示在指定前將保持紅色。",
        L"Cliquez sur les icônes pour assigner les commandes.\nL'icône restera rouge tant que vous ne l'aurez pas assignée.",
        L"Klicke auf Tastensymbole, um Gamepad-Tasten zuzuweisen.\nEin Tastensymbol bleibt rot, bis es zugewiesen wurde.",
        L"Fare clic sulle icone dei pulsanti per assegnare i pulsanti del controller.\nL'icona del pulsante rimane rossa fino a che non viene assegnata.",
        L"ボタンアイコンをクリックして、ゲームパッドのボタンを割り当ててください。\nボタンアイコンは、割り当てされるまで赤のままです。",
        L"게임패드 버튼을 지정하기 위해 버튼 아이콘을 클릭하십시오.\n지정이 될 때까지 버튼 아이콘이 적색으로 보입니다.",
        L"Haz clic en los iconos de botones para asignar los botones del teclado.\nEl icono del botón aparecerá en rojo hasta que sea asignado.",
        L"Clique nos ícones dos botões para atribuir os botões do comando de jogo.\nO ícone do botão irá permanecer a vermelho até que seja atribuído.",
    },
    // TEXT_OKAY
    {
        L"Okay",
        L"確定",
        L"OK",
        L"OK",
        L"Ok",
        L"ＯＫ",
        L"네",
        L"Aceptar",
        L"OK",
    },
    // TEXT_PRESS_BUTTON
    {
        L"Press a gamepad button to assign to: ",
        L"按一下要進行指定的遊戲手把按鈕： ",
        L"Appuyez sur un bouton de la manette pour l'assigner à : ",
        L"Drücke eine Gamepad-Taste, um sie folgender Funktion zuzuweisen: ",
        L"Fare clic su un pulsante del controller per assegnarlo a: ",
        L"ゲームパッドのボタンを押して割り当て： ",
        L"지정할 게임패드 버튼을 누르십시오: ",
        L"Pulsa un botón del teclado para asignarlo a: ",
        L"Pressione um botão do comando de jogo para o atribuir a: ",
    },
    // TEXT_CURRENT_ASSIGNMENT
    {
        L"Current assignment: ",
        L"目前指定的按鈕： ",
        L"Assignation actuelle: ",
        L"Aktuelle Belegung: ",
        L"Assegnato a: ",
        L"現在の割り当て： ",
        L"현재 임무: ",
        L"Asignación actual: ",
        L"Missão actual: ",
    },
    // TEXT_CLEAR
    {
        L"Clear",
        L"清除",
        L"Effacer",
        L"Löschen",
        L"Cancella",
        L"クリア",
        L"클리어",
        L"Borrar",
        L"Limpar",
    },
    // TEXT_NO_GAMEPADS
    {
        L"No gamepads are available.",
        L"沒有可用的遊戲手把。",
        L"Aucune manette connectée.",
        L"Es sind keine Gamepads verfügbar.",
        L"Nessun controller disponibile.",
        L"ゲームパッドが見つかりません。",
        L"게임패드가 없음.",
        L"No hay teclados disponibles.",
        L"Não há comandos de jogo disponíveis.",
    },
    // TEXT_AUTOMATIC
    {
        L"Automatic",
        L"自動",
        L"Automatique",
        L"Automatisch",
        L"Automatico",
        L"自動",
        L"자동",
        L"Automático",
        L"Automático",
    },
    // TEXT_SAVE_FAILED
    {
        L"The settings could not be saved to %s: %s",
        L"無法將設定儲存至 %s：%s",
        L"Impossible d'enregistrer les réglages dans %s : %s",
        L"Die Einstellungen konnten nicht in %s gespeichert werden: %s",
        L"Impossibile salvare le impostazioni in %s: %s",
        L"設定を %s に保存できませんでした：%s",
        L"설정을 %s에 저장할 수 없습니다: %s",
        L"No se pudo guardar la configuración en %s: %s",
        L"Não foi possível guardar as definições em %s: %s",
    },
    // TEXT_START_FAILED
    {
        L"The game %s could not be started: %s",
        L"無法啟動遊戲 %s：%s",
        L"Impossible de lancer le jeu %s : %s",
        L"Das Spiel %s konnte nicht gestartet werden: %s",
        L"Impossibile avviare il gioco %s: %s",
        L"ゲーム %s を起動できませんでした：%s",
        L"게임 %s을(를) 실행할 수 없습니다: %s",
        L"No se pudo iniciar el juego %s: %s",
        L"Não foi possível iniciar o jogo %s: %s",
    },
    // TEXT_CAPTURE_PAD_HELP
    {
        L"Press and release an input to assign it.\nHold any input for two seconds to leave without a change.",
        L"按下並放開一個按鍵即可指派。\n按住任一按鍵兩秒即可不做變更並離開。",
        L"Appuyez sur une touche puis relâchez-la pour l'attribuer.\nMaintenez une touche deux secondes pour quitter sans rien changer.",
        L"Eine Taste drücken und loslassen, um sie zuzuweisen.\nEine beliebige Taste zwei Sekunden halten, um ohne Änderung zu verlassen.",
        L"Premi e rilascia un tasto per assegnarlo.\nTieni premuto un tasto qualsiasi per due secondi per uscire senza modifiche.",
        L"入力を押して離すと割り当てます。\nいずれかの入力を2秒間押し続けると、変更せずに閉じます。",
        L"입력을 눌렀다 떼면 할당됩니다.\n아무 입력이나 2초 동안 누르고 있으면 변경 없이 나갑니다.",
        L"Pulsa y suelta un botón para asignarlo.\nMantén pulsado cualquier botón dos segundos para salir sin cambios.",
        L"Prima e solte um botão para o atribuir.\nMantenha qualquer botão premido durante dois segundos para sair sem alterações.",
    },
};
