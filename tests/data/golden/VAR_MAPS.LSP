(setq ep_poly_maps 1.5) ;Epaisseur de la ligne de définition des éléments
(setq maps_color_barre 3) ;Couleur de la barre d'armature
(setq maps_tl_sup "CACHE") ;Type de ligne nappe sup
(setq maps_color_champ 7) ;Couleur du champ
(setq maps_color_recou 1) ;Couleur des zones de recouvrements
(setq x_ep_bfl 0) ;Epaisseur de la marque de la fléche
(setq x_la_fl 4) ;Largeur de la fléche
(setq x_la_bfl 6) ;Largeur de la marque d'arrêt
(setq x_lg_fl 6) ;Longueur de la fléche
(setq x_color_fl 3) ;Couleur de la fléche
(setq x_la_ac 6) ;Largeur de l'attache
(setq x_color_ac 6) ;Couleur de l'attache
(setq x_typ_fl 1) ;Style de la fléche des champ - < ouverte avec marque
(setq x_typ_ac 1) ;Style d'accrochage - croix
