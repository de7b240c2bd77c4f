-- Arrow kinds. defend: units of wind (0 to 5) the arrow cancels. Kinds 2 to 6 are bought for one
-- round from the in-round item bar; kind 1 is the plain arrow everyone has.
CREATE TABLE arrowconfig (
  id     INTEGER PRIMARY KEY,
  name   TEXT NOT NULL,
  defend REAL NOT NULL,
  price  INTEGER NOT NULL
);
INSERT INTO arrowconfig (id, name, defend, price) VALUES
  (1, 'Plain Arrow', 0.0, 0),
  (2, 'Fletched Arrow', 1.0, 20),
  (3, 'Steel Arrow', 2.0, 35),
  (4, 'Falcon Arrow', 3.0, 50),
  (5, 'Storm Arrow', 4.0, 70),
  (6, 'Gale Arrow', 5.0, 90);
