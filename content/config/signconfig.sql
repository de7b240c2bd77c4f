-- Daily sign-in week: coins paid on each consecutive day. Day 7 is the week's big payout.
CREATE TABLE signconfig (
  day  INTEGER PRIMARY KEY,
  coin INTEGER NOT NULL
);
INSERT INTO signconfig (day, coin) VALUES
  (1, 20),
  (2, 30),
  (3, 40),
  (4, 50),
  (5, 60),
  (6, 80),
  (7, 150);
