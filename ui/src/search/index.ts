export { HeaderSearch } from "./HeaderSearch";
