-- Timed missions. time: seconds after taking the mission until it pays reward coins.
-- Kind 1 is offered first every day; kind 4 at most twice a day.
CREATE TABLE missionconfig (
  id     INTEGER PRIMARY KEY,
  name   TEXT NOT NULL,
  "desc" TEXT NOT NULL,
  reward INTEGER NOT NULL,
  time   INTEGER NOT NULL,
  pic    TEXT NOT NULL
);
INSERT INTO missionconfig (id, name, "desc", reward, time, pic) VALUES
  (1, 'Gather Feathers', 'Collect feathers for new fletching. Back in 5 minutes.', 30, 300, 'mission1'),
  (2, 'Wax the String', 'Wax and tune the bow string. Ready in 30 minutes.', 80, 1800, 'mission2'),
  (3, 'Forge Arrowheads', 'The smith forges a batch of arrowheads. Ready in 1 hour.', 150, 3600, 'mission3'),
  (4, 'Hunt in the Hills', 'A long hunt in the far hills. Back in 3 hours.', 350, 10800, 'mission4');
