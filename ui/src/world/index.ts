// The worldbuilding subsystem: the world encyclopedia page.
export { WorldbuildingPage } from "./WorldbuildingPage";
