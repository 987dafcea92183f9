"""Every text the game shows, in the seven start-up languages: the menus'
and pop-ups' catalogue texts, the lobby's, and the help pages.

Texts stay short enough for their boxes at the catalogues' sizes (the fit
test lays each out in every layout). Each language follows its own
conventions: French spaces before "!" and ";", Spanish opens "!" with "¡",
Chinese uses full-width punctuation and "……" for an ellipsis. The help
pages address the player as each language's games usually do: "vous" in French,
"du" in German, "tu" in Italian and Spanish, "вы" in Russian.
"""

# The TrueType font of each language's catalogues; Chinese needs the shipped
# CJK font, the others are drawn by the Latin and Cyrillic one.
FONTS = {"ZH": "fonts/WenQuanYiMicroHei.ttf"}
DEFAULT_FONT = "Arial"
# The menus' text size; ideographs fill their square, so Chinese reads as
# large a size smaller, and its taller lines then fit the same boxes.
MENU_SIZES = {"ZH": 26}
DEFAULT_MENU_SIZE = 30

MENU = {
    "EN": {
        "StrPlay": "Play", "StrPaused": "Paused", "StrHelp": "How to play",
        "StrLevelComplete": "Level complete!", "StrGameOver": "Game over",
        "StrGameOver1": "No moves left. Try again!",
        "StrGameOver2": "The target colour is gone from the board.",
        "StrLoading": "Loading...",
        "StrHelpPageMissing": "This help page cannot be shown.",
    },
    "ZH": {
        "StrPlay": "开始游戏", "StrPaused": "已暂停", "StrHelp": "玩法说明",
        "StrLevelComplete": "过关！", "StrGameOver": "游戏结束",
        "StrGameOver1": "步数用完了，再试一次！",
        "StrGameOver2": "目标颜色已从棋盘上消失。",
        "StrLoading": "加载中……",
        "StrHelpPageMissing": "无法显示此帮助页面。",
    },
    "FR": {
        "StrPlay": "Jouer", "StrPaused": "Pause", "StrHelp": "Comment jouer",
        "StrLevelComplete": "Niveau terminé !", "StrGameOver": "Partie perdue",
        "StrGameOver1": "Plus de coups. Essayez encore !",
        "StrGameOver2": "La couleur cible a disparu du plateau.",
        "StrLoading": "Chargement...",
        "StrHelpPageMissing": "Cette page d'aide ne peut pas être affichée.",
    },
    "IT": {
        "StrPlay": "Gioca", "StrPaused": "In pausa", "StrHelp": "Come si gioca",
        "StrLevelComplete": "Livello completato!", "StrGameOver": "Partita persa",
        "StrGameOver1": "Mosse finite. Riprova!",
        "StrGameOver2": "Il colore obiettivo non è più sul tabellone.",
        "StrLoading": "Caricamento...",
        "StrHelpPageMissing": "Impossibile mostrare questa pagina di aiuto.",
    },
    "DE": {
        "StrPlay": "Spielen", "StrPaused": "Pause", "StrHelp": "Spielanleitung",
        "StrLevelComplete": "Level geschafft!", "StrGameOver": "Spiel verloren",
        "StrGameOver1": "Keine Züge mehr. Versuch es noch mal!",
        "StrGameOver2": "Die Zielfarbe ist nicht mehr auf dem Brett.",
        "StrLoading": "Wird geladen...",
        "StrHelpPageMissing": "Diese Hilfeseite kann nicht angezeigt werden.",
    },
    "ES": {
        "StrPlay": "Jugar", "StrPaused": "En pausa", "StrHelp": "Cómo jugar",
        "StrLevelComplete": "¡Nivel superado!", "StrGameOver": "Partida perdida",
        "StrGameOver1": "Sin movimientos. ¡Inténtalo otra vez!",
        "StrGameOver2": "El color objetivo ya no está en el tablero.",
        "StrLoading": "Cargando...",
        "StrHelpPageMissing": "No se puede mostrar esta página de ayuda.",
    },
    "RU": {
        "StrPlay": "Играть", "StrPaused": "Пауза", "StrHelp": "Как играть",
        "StrLevelComplete": "Уровень пройден!", "StrGameOver": "Игра окончена",
        "StrGameOver1": "Ходов больше нет. Попробуйте снова!",
        "StrGameOver2": "Целевого цвета больше нет на поле.",
        "StrLoading": "Загрузка...",
        "StrHelpPageMissing": "Не удаётся показать эту страницу справки.",
    },
}

LOBBY = {
    "EN": {
        "StrLobby": "Lobby", "StrMyRoom": "Your room", "StrHost": "Host", "StrNoRoom": "Not in a room",
        "StrRoomsToJoin": "Rooms to join", "StrPlayersToInvite": "Players to invite",
        "StrCreateRoom": "New room", "StrSayHello": "Say hello", "StrInvited": "Invited",
        "StrInvitation": "Invitation", "StrInvitesToRoom": "invites you to join the room",
        "StrInvitesToPlay": "invites you to play", "StrAccept": "Join", "StrDecline": "Decline",
    },
    "ZH": {
        "StrLobby": "大厅", "StrMyRoom": "我的房间", "StrHost": "房主", "StrNoRoom": "未在房间中",
        "StrRoomsToJoin": "可加入的房间", "StrPlayersToInvite": "可邀请的玩家",
        "StrCreateRoom": "新建房间", "StrSayHello": "打个招呼", "StrInvited": "已邀请",
        "StrInvitation": "邀请", "StrInvitesToRoom": "邀请你加入房间",
        "StrInvitesToPlay": "邀请你玩游戏", "StrAccept": "加入", "StrDecline": "再说",
    },
    "FR": {
        "StrLobby": "Salon", "StrMyRoom": "Votre salle", "StrHost": "Hôte", "StrNoRoom": "Hors salle",
        "StrRoomsToJoin": "Salles ouvertes", "StrPlayersToInvite": "Joueurs à inviter",
        "StrCreateRoom": "Nouvelle salle", "StrSayHello": "Dire bonjour", "StrInvited": "Invité",
        "StrInvitation": "Invitation", "StrInvitesToRoom": "vous invite dans la salle",
        "StrInvitesToPlay": "vous invite à jouer", "StrAccept": "Rejoindre", "StrDecline": "Refuser",
    },
    "IT": {
        "StrLobby": "Sala d'attesa", "StrMyRoom": "La tua stanza", "StrHost": "Host", "StrNoRoom": "Nessuna stanza",
        "StrRoomsToJoin": "Stanze aperte", "StrPlayersToInvite": "Da invitare",
        "StrCreateRoom": "Nuova stanza", "StrSayHello": "Saluta", "StrInvited": "Invitato",
        "StrInvitation": "Invito", "StrInvitesToRoom": "ti invita nella stanza",
        "StrInvitesToPlay": "ti invita a giocare", "StrAccept": "Entra", "StrDecline": "Rifiuta",
    },
    "DE": {
        "StrLobby": "Lobby", "StrMyRoom": "Dein Raum", "StrHost": "Host", "StrNoRoom": "In keinem Raum",
        "StrRoomsToJoin": "Offene Räume", "StrPlayersToInvite": "Spieler einladen",
        "StrCreateRoom": "Neuer Raum", "StrSayHello": "Hallo sagen", "StrInvited": "Eingeladen",
        "StrInvitation": "Einladung", "StrInvitesToRoom": "lädt dich in den Raum ein",
        "StrInvitesToPlay": "lädt dich zum Spielen ein", "StrAccept": "Beitreten", "StrDecline": "Ablehnen",
    },
    "ES": {
        "StrLobby": "Sala de espera", "StrMyRoom": "Tu sala", "StrHost": "Host", "StrNoRoom": "Sin sala",
        "StrRoomsToJoin": "Salas abiertas", "StrPlayersToInvite": "Para invitar",
        "StrCreateRoom": "Nueva sala", "StrSayHello": "Saludar", "StrInvited": "Invitado",
        "StrInvitation": "Invitación", "StrInvitesToRoom": "te invita a la sala",
        "StrInvitesToPlay": "te invita a jugar", "StrAccept": "Unirse", "StrDecline": "Rechazar",
    },
    "RU": {
        "StrLobby": "Лобби", "StrMyRoom": "Ваша комната", "StrHost": "Хост", "StrNoRoom": "Вне комнаты",
        "StrRoomsToJoin": "Открытые комнаты", "StrPlayersToInvite": "Пригласить",
        "StrCreateRoom": "Создать", "StrSayHello": "Привет", "StrInvited": "Приглашён",
        "StrInvitation": "Приглашение", "StrInvitesToRoom": "приглашает вас в комнату",
        "StrInvitesToPlay": "приглашает вас сыграть", "StrAccept": "Войти", "StrDecline": "Отказать",
    },
}

# The help pages: the title, the opening paragraph, the rules as a list
# (how a level is won, then every way it is lost, then the special cells
# and the score) and the line on how to play by touch and by handset.
HELP = {
    "EN": {
        "lang": "en", "title": "How to play",
        "intro": "Your pool starts in the top-left cell. Each move floods the pool with one colour, and it takes "
                 "in every neighbouring cell of that colour.",
        "rules": [
            "Fill the whole board and make your last move in the target colour shown on the right.",
            "You have a limited number of moves; the counter shows how many are left.",
            "The level is lost when the moves run out, when the board is filled in another colour, or when the "
            "target colour is gone from the board outside your pool once the key is taken.",
            "A shuffle cell mixes the free cells when your pool reaches it.",
            "Locked cells open once your pool has taken in the key.",
            "Big moves score double or five times; moves left at the end earn a bonus.",
        ],
        "help": "Touch a cell of the board to pour its colour into your pool. Drag the page to scroll it.",
        "help_handset": "Move the focus with the direction pad onto a colour button and press select to pour "
                        "that colour into your pool. The arrow buttons scroll this page.",
    },
    "ZH": {
        "lang": "zh-Hans", "title": "玩法说明",
        "intro": "你的水池从左上角的格子开始。每走一步，水池就会染成一种颜色，并吸收所有相邻的同色格子。",
        "rules": [
            "填满整个棋盘，并且最后一步要用右侧显示的目标颜色。",
            "步数有限，计数器会显示还剩几步。",
            "以下情况本关失败：步数用完；棋盘被填成了其他颜色；拿到钥匙后，水池之外的棋盘上已没有目标颜色。",
            "水池碰到洗牌格时，空闲的格子会被打乱。",
            "水池吸收钥匙后，上锁的格子就会打开。",
            "大步得分翻倍或乘以五；结束时剩余的步数可获得奖励。",
        ],
        "help": "点击棋盘上的格子，把它的颜色倒进你的水池。上下拖动页面即可滚动。",
        "help_handset": "用方向键把焦点移到颜色按钮上，按确认键，把该颜色倒进你的水池。箭头按钮可以滚动本页。",
    },
    "FR": {
        "lang": "fr", "title": "Comment jouer",
        "intro": "Votre bassin part de la case en haut à gauche. Chaque coup le remplit d'une couleur, et il "
                 "absorbe toutes les cases voisines de cette couleur.",
        "rules": [
            "Remplissez tout le plateau et jouez votre dernier coup dans la couleur cible affichée à droite.",
            "Le nombre de coups est limité ; le compteur indique ceux qui restent.",
            "Le niveau est perdu quand les coups sont épuisés, quand le plateau est rempli d'une autre couleur, "
            "ou quand, une fois la clé prise, la couleur cible a disparu du plateau hors de votre bassin.",
            "Une case de mélange mélange les cases libres quand votre bassin l'atteint.",
            "Les cases verrouillées s'ouvrent quand votre bassin a pris la clé.",
            "Les grands coups comptent double ou quintuple ; les coups restants rapportent un bonus.",
        ],
        "help": "Touchez une case du plateau pour verser sa couleur dans votre bassin. Faites glisser la page "
                "pour la faire défiler.",
        "help_handset": "Déplacez le focus avec les flèches sur un bouton de couleur et appuyez sur "
                        "sélection. Les boutons fléchés font défiler cette page.",
    },
    "IT": {
        "lang": "it", "title": "Come si gioca",
        "intro": "Il tuo bacino parte dalla casella in alto a sinistra. Ogni mossa lo riempie di un colore e "
                 "assorbe tutte le caselle vicine di quel colore.",
        "rules": [
            "Riempi tutto il tabellone e fai l'ultima mossa nel colore obiettivo mostrato a destra.",
            "Le mosse sono limitate; il contatore mostra quante ne restano.",
            "Il livello è perso quando finiscono le mosse, quando il tabellone è pieno di un altro colore, o "
            "quando, presa la chiave, il colore obiettivo non c'è più fuori dal tuo bacino.",
            "Una casella di rimescolamento mescola le caselle libere quando il tuo bacino la raggiunge.",
            "Le caselle chiuse si aprono quando il tuo bacino ha preso la chiave.",
            "Le grandi mosse valgono il doppio o il quintuplo; le mosse rimaste alla fine danno un bonus.",
        ],
        "help": "Tocca una casella del tabellone per versare il suo colore nel tuo bacino. Trascina la pagina "
                "per scorrerla.",
        "help_handset": "Sposta il cursore con le frecce su un pulsante colore e premi selezione per versare "
                        "quel colore nel tuo bacino. I pulsanti freccia scorrono questa pagina.",
    },
    "DE": {
        "lang": "de", "title": "Spielanleitung",
        "intro": "Dein Becken beginnt im Feld oben links. Jeder Zug färbt das Becken in einer Farbe, und es "
                 "nimmt alle angrenzenden Felder dieser Farbe auf.",
        "rules": [
            "Fülle das ganze Brett und mach deinen letzten Zug in der Zielfarbe, die rechts angezeigt wird.",
            "Du hast nur wenige Züge; der Zähler zeigt, wie viele noch übrig sind.",
            "Das Level ist verloren, wenn die Züge aufgebraucht sind, wenn das Brett in einer anderen Farbe "
            "gefüllt ist oder wenn nach dem Schlüssel die Zielfarbe außerhalb deines Beckens fehlt.",
            "Ein Mischfeld mischt die freien Felder, sobald dein Becken es erreicht.",
            "Gesperrte Felder öffnen sich, sobald dein Becken den Schlüssel aufgenommen hat.",
            "Große Züge zählen doppelt oder fünffach; übrige Züge am Ende bringen einen Bonus.",
        ],
        "help": "Tippe auf ein Feld des Bretts, um seine Farbe in dein Becken zu gießen. Zieh die Seite, um "
                "sie zu scrollen.",
        "help_handset": "Bewege den Fokus mit dem Steuerkreuz auf eine Farbtaste und drücke Auswahl, um diese "
                        "Farbe in dein Becken zu gießen. Die Pfeiltasten scrollen diese Seite.",
    },
    "ES": {
        "lang": "es", "title": "Cómo jugar",
        "intro": "Tu charca empieza en la casilla de arriba a la izquierda. Cada movimiento la llena de un "
                 "color y absorbe todas las casillas vecinas de ese color.",
        "rules": [
            "Llena todo el tablero y haz tu último movimiento en el color objetivo que se ve a la derecha.",
            "Los movimientos son limitados; el contador muestra cuántos quedan.",
            "El nivel se pierde cuando se acaban los movimientos, cuando el tablero queda lleno de otro color "
            "o cuando, tomada la llave, el color objetivo ya no está fuera de tu charca.",
            "Una casilla de mezcla revuelve las casillas libres cuando tu charca la alcanza.",
            "Las casillas cerradas se abren cuando tu charca ha tomado la llave.",
            "Los grandes movimientos valen el doble o el quíntuple; los movimientos sobrantes dan un bonus.",
        ],
        "help": "Toca una casilla del tablero para verter su color en tu charca. Arrastra la página para "
                "desplazarla.",
        "help_handset": "Mueve el foco con la cruceta hasta un botón de color y pulsa seleccionar para verter "
                        "ese color en tu charca. Los botones de flecha desplazan esta página.",
    },
    "RU": {
        "lang": "ru", "title": "Как играть",
        "intro": "Ваш бассейн начинается с верхней левой клетки. Каждый ход заливает его одним цветом, и он "
                 "вбирает все соседние клетки этого цвета.",
        "rules": [
            "Заполните всё поле и сделайте последний ход целевым цветом, который показан справа.",
            "Число ходов ограничено; счётчик показывает, сколько их осталось.",
            "Уровень проигран, когда ходы кончились, когда поле залито другим цветом или когда после "
            "ключа целевого цвета больше нет на поле вне вашего бассейна.",
            "Клетка перемешивания перемешивает свободные клетки, когда бассейн её достигает.",
            "Запертые клетки открываются, когда бассейн забрал ключ.",
            "Большие ходы дают вдвое или впятеро больше очков; оставшиеся ходы приносят бонус.",
        ],
        "help": "Коснитесь клетки поля, чтобы влить её цвет в свой бассейн. Проведите по странице, чтобы "
                "прокрутить её.",
        "help_handset": "Переведите фокус крестовиной на цветную кнопку и нажмите «Выбор», чтобы влить этот "
                        "цвет в бассейн. Кнопки со стрелками прокручивают эту страницу.",
    },
}

LANGUAGES = list(MENU)
