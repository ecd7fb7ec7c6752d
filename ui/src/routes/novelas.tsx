import { mountPage } from "@/app/mountPage";
import { LibraryPage } from "@/novels/library/LibraryPage";

mountPage(LibraryPage);
