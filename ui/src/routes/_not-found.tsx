import { mountPage } from "@/app/mountPage";
import { NotFoundPage } from "@/app/NotFoundPage";

mountPage(NotFoundPage);
