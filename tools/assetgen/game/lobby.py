"""The desktop runner's multiplayer lobby: its layout and texts.

The node names are the ones the client's widget views look up: my room on
the left, the rooms to join in the middle, the players to invite on the
right and the chat along the bottom. Each list shows three slots; its two
round buttons scroll it. Slot frames are groups, since a sprite is known by
its picture's name. Dynamic texts use the "StrLobbyField" entry, which has a
style but no text of its own, so the views fill it.
"""

from layouts import UI_SHEET, WIDE, ROUND, button, sprite, text

FIELD = "StrLobbyField"
CHAT = "StrLobbyChat"
PLATE = "99tplate"
EMPTY = "99tboardbg"
SLOT_Y = (555, 455, 355)
ROW_Y = 255
HEADER_Y = 635
# Left edges of the three columns, 420 wide.
ROOM, JOIN, INVITE = 10, 430, 850


def field(name, x, y, width, height=36, text_id=FIELD):
    entry = text(text_id, x, y, width, height)
    entry["CCTextName"] = name
    return entry


def group(name, nodes):
    return {"type": "CCFrame", "name": name, "CCNodes": {str(i + 1): node for i, node in enumerate(nodes)}}


def column(left, header):
    return [sprite("99tpanel", left + 210, 440, 416, 470), sprite(PLATE, left + 210, HEADER_Y, 400, 54), *header]


def frames(left, y, filled, empty):
    """The slot's plate while it shows something, a dark well while it is free."""
    return [group(filled, [sprite(PLATE, left + 210, y, 400, 90)]),
            group(empty, [sprite(EMPTY, left + 210, y, 400, 90)])]


def scroll(left, previous, following):
    # Inside the panel, whose edge is 8 in from the column's.
    return [button(previous, ROUND, left + 282, ROW_Y, "99ticup"),
            button(following, ROUND, left + 368, ROW_Y, "99ticdwn")]


def my_room():
    nodes = column(ROOM, [
        field("Mygameroomtxt", ROOM + 120, HEADER_Y, 220, 40, "StrMyRoom"),
        field("Hosttxt", ROOM + 55, HEADER_Y, 90, 40, "StrHost"),
        field("RoomNametxt", ROOM + 175, HEADER_Y, 150),
        field("Totalplayers", ROOM + 290, HEADER_Y, 70),
        button("Configure", ROUND, ROOM + 370, HEADER_Y, "99ticsetting"),
    ])
    for slot, y in enumerate(SLOT_Y, 1):
        nodes += frames(ROOM, y, "room%02d" % slot, "roomempty%02d" % slot)
        nodes += [field("roomplayer%02d" % slot, ROOM + 120, y, 200),
                  field("roomseatno%02d" % slot, ROOM + 260, y, 70),
                  button("btncloseroom%02d" % slot, ROUND, ROOM + 360, y, "99ticexit")]
    # Shown by the lobby while the room view is hidden.
    nodes += [group("noroomhint", [sprite(PLATE, ROOM + 210, 455, 300, 54),
                                   text("StrNoRoom", ROOM + 210, 455, 260, 40),
                                   text("StrMyRoom", ROOM + 120, HEADER_Y, 220, 40)]),
              button("btnplay", WIDE, ROOM + 125, ROW_Y, "99ticplay"),
              *scroll(ROOM, "btnscrollup1", "btnscrolldwn")]
    return nodes


def rooms_to_join():
    # The dark strip behind the slots, while there is a room to join.
    nodes = column(JOIN, [
        field("joinnumbertxt", JOIN + 150, HEADER_Y, 270, 40, "StrRoomsToJoin"),
        field("joincount", JOIN + 350, HEADER_Y, 60),
        group("99tbmstrip", [sprite(EMPTY, JOIN + 210, 455, 404, 300)]),
    ])
    for slot, y in enumerate(SLOT_Y, 1):
        nodes += frames(JOIN, y, "join%02d" % slot, "joinempty%02d" % slot)
        nodes += [field("player%02d" % slot, JOIN + 95, y, 170),
                  field("seatno%02d" % slot, JOIN + 205, y, 50),
                  field("capacity%02d" % slot, JOIN + 270, y, 70),
                  button("btnjoin%02d" % slot, ROUND, JOIN + 360, y, "99ticnext")]
    nodes += [button("btncreate", WIDE, JOIN + 121, ROW_Y),
              text("StrCreateRoom", JOIN + 121, ROW_Y, 200, 40),
              *scroll(JOIN, "btnscrolleft", "btnscrolright")]
    return nodes


def players_to_invite():
    nodes = column(INVITE, [
        field("invnumbertxt", INVITE + 150, HEADER_Y, 270, 40, "StrPlayersToInvite"),
        field("invcount", INVITE + 350, HEADER_Y, 60),
    ])
    for slot, y in enumerate(SLOT_Y, 1):
        nodes += frames(INVITE, y, "invite%02d" % slot, "invempty%02d" % slot)
        nodes += [field("inviteplayer%02d" % slot, INVITE + 120, y, 200),
                  field("inviteseatno%02d" % slot, INVITE + 260, y, 70),
                  button("btninvite%02d" % slot, ROUND, INVITE + 360, y, "99ticplay"),
                  # Wide enough for "Приглашён"; it shows in place of the button.
                  field("invitesent%02d" % slot, INVITE + 355, y, 126, 36, "StrInvited")]
    nodes += scroll(INVITE, "btninvscrolleft", "btninvscrolright")
    return nodes


def chat():
    # "btnscrollup2" shows later lines, "btnscrolldwn2" earlier ones.
    return [
        sprite(PLATE, 470, 105, 920, 180),
        field("displaychat", 470, 105, 880, 150, CHAT),
        button("btnscrolldwn2", ROUND, 985, 153, "99ticup"),
        button("btnscrollup2", ROUND, 985, 57, "99ticdwn"),
        button("btnchat", WIDE, 1150, 105),
        text("StrSayHello", 1150, 105, 200, 40),
    ]


def invitation():
    """Over the rest, hidden until an invitation comes: who invites, to
    which room, and the two answers (the handset's way in lobby.tab)."""
    return [group("invitationpopup", [
        sprite("99tpanel", 640, 370, 620, 330),
        sprite(PLATE, 640, 395, 580, 140),
        sprite(PLATE, 640, 500, 400, 54),
        text("StrInvitation", 640, 500, 360, 40),
        field("invitername", 640, 435, 540),
        field("invitesto", 640, 395, 540, 36, "StrInvitesToRoom"),
        field("invitationroom", 640, 355, 540),
        button("btnaccept", WIDE, 510, 270),
        text("StrAccept", 510, 270, 200, 40),
        button("btndecline", WIDE, 770, 270),
        text("StrDecline", 770, 270, 200, 40),
    ])]


def lobby_layout():
    return [UI_SHEET], [
        sprite(PLATE, 640, 693, 260, 46),
        text("StrLobby", 640, 693, 220, 36),
        *my_room(), *rooms_to_join(), *players_to_invite(), *chat(), *invitation(),
    ]


# The handset reaches the invitation's answers: Join first, Decline to its
# right.
# (own, up, down, left, right), as tab files give them.
LOBBY_TABS = ({"btnaccept": (1, 0, 0, 0, 2), "btndecline": (2, 0, 0, 1, 0)}, "btnaccept")


# Styles: captions as the menus', filled fields and chat lines smaller.
FORMATS = {"FmtLobby": 24, "FmtChat": 22}
# Catalogue entries in the lobby's own styles: the texts the views fill
# (the chat reads from the top left), and the slot's sent mark.
STRINGS = {
    FIELD: {"formating-id": "FmtLobby"},
    CHAT: {"formating-id": "FmtChat", "dimension-id": "LeftTop"},
    "StrInvited": {"data-id": "StrInvited", "formating-id": "FmtLobby"},
    "StrInvitesToRoom": {"data-id": "StrInvitesToRoom", "formating-id": "FmtLobby"},
    "StrInvitesToPlay": {"data-id": "StrInvitesToPlay", "formating-id": "FmtLobby"},
}
