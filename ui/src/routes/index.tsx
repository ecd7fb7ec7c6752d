import { mountPage } from "@/app/mountPage";
import { StartPage } from "@/app/StartPage";

mountPage(StartPage);
