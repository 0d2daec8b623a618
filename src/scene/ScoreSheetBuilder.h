#pragma once

namespace ms {

class GameObject;
class Scene;
class ScoreSheet;

// Builds the score sheet on the right of the canvas under `parent` (null: a top-level panel): the
// rows of the layouts in assets/data/sheets.json in their columns, each a button with a press area,
// caption, number and pencil line; the total, the bonus mark, and the end-game and Elder Flush
// buttons that share one place. Returns the sheet, already awake.
ScoreSheet& BuildScoreSheet(Scene& scene, GameObject* parent);

} // namespace ms
