// The chronology of the world ("Cronología e Historia") and its event dialog, which location sheets open
// above themselves through the page's TimelineEventDialogContext.
export { HistoryScreen } from "./HistoryScreen";
export { TimelineEventDialog } from "./TimelineEventDialog";
